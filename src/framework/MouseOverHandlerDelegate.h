// A receiver of the mouse-over sensor's reports for the objects it registered. The base
// versions do nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace framework {

class MouseOverHandlerDelegate : public engine::Component {
  public:
    virtual void onMouseOverBegan(engine::SceneObject& /*object*/) {}
    virtual void onMouseOverEnded(engine::SceneObject& /*object*/) {}
    // Every frame the pointer stays over the object.
    virtual void onMouseOver(engine::SceneObject& /*object*/) {}
};

}  // namespace framework
