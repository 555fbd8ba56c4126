/*
 * Completion reporting, holder release and frame time shared by the actions.
 */
#include "framework/CAction.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace framework {

void CAction::setCompletion(float) {}

void CAction::autoReleaseAfterCompletion(CAction& action) {
    action.GetRuntime().Destroy(action.Object());
}

// The owner is told first, while the holder is not yet handed over for destruction. Either
// callback may be empty.
void CAction::notifyCompletion() {
    if (internalAnimationCallBack)
        internalAnimationCallBack(*this);
    if (autoReleaseCallBack)
        autoReleaseCallBack(*this);
}

void CAction::setAutoRelease() {
    // Captures this, so the delegate must not be given to another action.
    autoReleaseCallBack = [this](CAction& action) {
        autoReleaseAfterCompletion(action);
    };
}

void CAction::logMissingTarget() const {
    GetRuntime().GetLog().Warning("Missing target object in action script");
}

float CAction::frameTime() const {
    return GetRuntime().GetClock().DeltaTime();
}

}  // namespace framework
