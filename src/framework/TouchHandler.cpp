/*
 * Registrations sit as components on the dispatcher's own object, each holding a weak reference to
 * its listener. Every update first clears out registrations whose listener is gone, then compares
 * the pointer with currentTouchPosition and passes the resulting calls through tellListeners. That
 * order means an object left without listeners is given up before any pointer input is read.
 */
#include "framework/TouchHandler.h"

#include <vector>

#include "engine/core/Runtime.h"
#include "framework/CommonData.h"
#include "framework/SharedComponent.h"
#include "framework/TouchHandlerObject.h"

namespace framework {

TouchHandler& TouchHandler::sharedHandler(engine::Scene& scene) {
    return sharedComponent<TouchHandler>(scene, "TouchHandler");
}

void TouchHandler::addTouchHandlerDelegate(TouchHandlerDelegate& delegate) {
    Object().AddComponent<TouchHandlerObject>()._delegate = engine::WeakRef(delegate);
}

engine::Vec3 TouchHandler::getCurrentMousePosition() {
    const engine::Vec3 world = CommonData::pointerWorldPosition(GetScene());
    return {world.x, world.y, 0};
}

// A dispatcher that was requested but has no registration by its next update also counts as empty
// and is destroyed.
bool TouchHandler::removeGoneListeners() {
    bool anyLeft = false;
    for (const auto& component : Object().Components())
        if (auto* registration = dynamic_cast<TouchHandlerObject*>(component.get())) {
            if (registration->_delegate.Empty())
                GetRuntime().Destroy(*registration);
            else
                anyLeft = true;
        }
    if (!anyLeft)
        GetRuntime().Destroy(Object());
    return anyLeft;
}

template <class Call>
void TouchHandler::tellListeners(Call call) {
    // Listeners may register others or go while they are told: the list is taken first.
    std::vector<engine::Weak<TouchHandlerDelegate>> listeners;
    for (const auto& component : Object().Components())
        if (auto* registration = dynamic_cast<TouchHandlerObject*>(component.get()))
            listeners.push_back(registration->_delegate);
    // Each reference is resolved just before its call, so a listener destroyed by an earlier one
    // in the same round is skipped.
    for (const auto& listener : listeners)
        if (TouchHandlerDelegate* delegate = listener.Get())
            call(*delegate);
}

void TouchHandler::OnUpdate() {
    if (!removeGoneListeners())
        return;
    const engine::Input& input = GetRuntime().GetInput();
    const engine::Vec3 position = getCurrentMousePosition();
    if (input.PointerDown()) {
        currentTouchPosition = position;
        mIsTouchCancled = false;
        tellListeners([&](TouchHandlerDelegate& d) { d.touchBegan(position); });
    }
    if (input.PointerUp() && !mIsTouchCancled)
        tellListeners([&](TouchHandlerDelegate& d) { d.touchEnded(position); });
    // With x last reported at 1.00, a pointer at 1.02 stays silent and one at 1.04 is reported and
    // becomes the new reference.
    if (input.PointerHeld() && !mIsTouchCancled &&
        (position - currentTouchPosition).Length() > CommonData::mfInversePTMRatio) {
        tellListeners([&](TouchHandlerDelegate& d) { d.touchMoved(position); });
        currentTouchPosition = position;
    }
}

}  // namespace framework
