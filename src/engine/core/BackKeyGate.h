// The back key on a screen that shows layers over itself (a popup, a panel, a dialog): a fresh
// press closes the layer on top, and only with nothing on top does the key reach the screen's
// own rule. A press that closed a layer stays spent while it is held, so holding the key does
// not go on to the screen's rule once the layers are gone.
#pragma once

#include <functional>

#include "engine/core/Input.h"

namespace engine {

class BackKeyGate {
  public:
    enum class Use {
        None,      // the key is not for anyone this frame
        CloseTop,  // close the layer on top
        Screen,    // the key is down or held with nothing on top: the screen's own rule
    };

    // Call once a frame; `layerShown` says whether anything lies on top of the screen now.
    Use Read(const Input& input, bool layerShown);
    // Read, then runs `closeTop` or `screenRule` as it says.
    void Dispatch(const Input& input, bool layerShown, const std::function<void()>& closeTop,
                  const std::function<void()>& screenRule);

  private:
    bool spent_ = false;
};

}  // namespace engine
