// Rescales a screen-space picture with the viewport: its inset, as authored for the reference
// size, times the viewport's ratio. An inset authored without a width or height takes the
// texture's own size at the reference scale.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/ui/GuiTexture.h"

namespace framework {

class ResizingGUITexture : public engine::Component {
  public:
    engine::Weak<engine::GuiTexture> myTexture;  // the picture on this object when none is set
    float pi_X = 0;
    float pi_Y = 0;
    float pi_Width = 0;
    float pi_Height = 0;
    engine::Rect tempRect;

  protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace framework
