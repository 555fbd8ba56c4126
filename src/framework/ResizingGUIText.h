// Rescales a screen-space text's pixel offset, authored for the reference size, by the
// viewport's ratio.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/ui/GuiText.h"

namespace framework {

class ResizingGUIText : public engine::Component {
  public:
    engine::Weak<engine::GuiText> myText;  // the text on this object when none is set
    float pi_X = 0;
    float pi_Y = 0;
    engine::Rect tempRect;

  protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace framework
