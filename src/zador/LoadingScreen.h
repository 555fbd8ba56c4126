// The loading indicator: a ring that fills and empties by turns, 0.05 a frame. The fill is
// shown as the picture's width share.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace engine {
class GuiTexture;
}

namespace fairo {

class LoadingScreen : public engine::Component {
  public:
    engine::Weak<engine::GuiTexture> Indicator;
    float rotationDelta = 0.1f;
    float Speed = 0.5f;
    float value = 0;
    float fillAmount = 1;

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    float fullWidth_ = 0;
};

}  // namespace fairo
