// Letter-boxes its camera to the reference aspect: the viewport keeps the reference size's
// shape, centred, with bars left and right on a screen too wide for it and above and below
// otherwise, and `ratio` is the one factor from reference pixels to screen pixels,
// min(screen width / reference width, screen height / reference height). Follows the screen
// every frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Runtime;
}

namespace framework {

class ResizingViewport : public engine::Component {
  public:
    engine::Rect tempRect;  // the viewport, in fractions of the screen
    float ratio = 1;
    bool isTooWide = false;

    // The runtime's viewport service, once a scene with one has started; else none.
    static ResizingViewport* Instance(engine::Runtime& runtime);

  protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace framework
