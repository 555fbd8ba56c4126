/*
 * Tracks whether a component is live and forwards its timers to the runtime's scheduler. Liveness
 * combines the component's own flags with its object's state, and live_ keeps the last state
 * reported, so OnEnable and OnDisable run only on a change.
 */
#include "engine/core/Component.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

Transform& Component::GetTransform() const {
    return object_->GetTransform();
}
Runtime& Component::GetRuntime() const {
    return object_->GetRuntime();
}
Scene& Component::GetScene() const {
    return object_->GetScene();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !dead_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    // Set first, because RefreshLiveState reads it. On an inactive object no callback follows.
    enabled_ = enabled;
    RefreshLiveState();
}

void Component::RefreshLiveState() {
    const bool live = IsActiveAndEnabled();
    if (live == live_)
        return;
    // Stored before the callback, so a refresh made from inside it does not report the same change
    // twice.
    live_ = live;
    if (live)
        OnEnable();
    else
        OnDisable();
}

void Component::After(float seconds, std::function<void()> fn) const {
    GetRuntime().GetScheduler().After(*object_, seconds, std::move(fn));
}
void Component::Invoke(const std::string& name, float seconds, std::function<void()> fn) const {
    // The scheduler is given the object, not the component, so these calls do not tell it which of
    // an object's components used a name.
    GetRuntime().GetScheduler().Invoke(*object_, name, seconds, std::move(fn));
}
void Component::InvokeRepeating(const std::string& name, float first, float interval,
                                std::function<void()> fn) const {
    GetRuntime().GetScheduler().InvokeRepeating(*object_, name, first, interval, std::move(fn));
}
void Component::CancelInvoke(const std::string& name) const {
    GetRuntime().GetScheduler().CancelInvoke(*object_, name);
}
bool Component::IsInvoking(const std::string& name) const {
    return GetRuntime().GetScheduler().IsInvoking(*object_, name);
}
void Component::AtEndOfFrame(std::function<void()> fn) const {
    GetRuntime().GetScheduler().AtEndOfFrame(*object_, std::move(fn));
}
void Component::WaitUntil(std::function<bool()> condition, std::function<void()> fn) const {
    GetRuntime().GetScheduler().WaitUntil(*object_, std::move(condition), std::move(fn));
}

}  // namespace engine
