// Fades a layer (the material of the object's quad) to a given alpha over a duration; a new
// fade replaces the one under way at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace engine {
class SceneObject;
}

namespace framework {

class AlphaLayerHandler : public engine::Component {
  public:
    void fadeOutAlphaLayer(float duration) { changeColorAction(duration, 0); }
    void fadeInAlphaLayer(float duration, float alphaValue) {
        changeColorAction(duration, alphaValue);
    }
    void changeColorAction(float duration, float alphaValue);

  private:
    // The holder of the running fade.
    engine::Weak<engine::SceneObject> fade_;
};

}  // namespace framework
