// The shared touch dispatcher of a scene, on an object named "TouchHandler": every frame it
// turns the primary pointer into began, moved and ended calls on its listeners, in registration
// order. A move is reported once the pointer has gone more than one sprite pixel (0.03125 world
// units) from where it was last reported, so small movements gather until they pass that. Once
// no listener is left the dispatcher removes its object; the next request makes a new one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "framework/TouchHandlerDelegate.h"

namespace framework {

class TouchHandler : public engine::Component {
  public:
    // The position last reported to the listeners.
    engine::Vec3 currentTouchPosition;
    // Cleared at each press; no operation sets it.
    bool mIsTouchCancled = false;

    static TouchHandler& sharedHandler(engine::Scene& scene);
    void addTouchHandlerDelegate(TouchHandlerDelegate& delegate);
    // The pointer's world x and y, and its screen z (0).
    engine::Vec3 getCurrentMousePosition();

  protected:
    void OnUpdate() override;

  private:
    // False when no listener is left, in which case the object is on its way out.
    bool removeGoneListeners();
    template <class Call>
    void tellListeners(Call call);
};

}  // namespace framework
