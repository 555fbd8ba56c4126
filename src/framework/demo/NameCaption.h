// Shows its object's name as its text: the state a toggle is in.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/GuiText.h"

namespace framework::demo {

class NameCaption : public engine::Component {
  protected:
    void OnUpdate() override {
        if (auto* text = Object().GetComponent<engine::GuiText>())
            text->text = Object().Name();
    }
};

}  // namespace framework::demo
