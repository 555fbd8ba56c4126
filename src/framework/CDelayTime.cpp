/*
 * Counts a completion fraction from 0 to 1 over the duration and finishes on the frame that
 * reaches 1.
 */
#include "framework/CDelayTime.h"

namespace framework {

CDelayTime& CDelayTime::create(engine::SceneObject& actionObject, float duration) {
    return createAction<CDelayTime>(actionObject, &CDelayTime::actionWithDuration, duration);
}

CDelayTime& CDelayTime::create(engine::Scene& scene, float duration) {
    return createAction<CDelayTime>(scene, "CDelayTime", &CDelayTime::actionWithDuration, duration);
}

void CDelayTime::runAction() {
    meState = ActionState::ActionRun;
    mfCompletion = 0;
    // The fraction gained per second: a 2 s delay gets 0.5, a 0.25 s one gets 4.
    mfRate = 1 / _duration;
}

void CDelayTime::OnUpdate() {
    if (!running())
        return;
    mfCompletion = advanced(mfCompletion, frameTime(), mfRate);
    if (mfCompletion >= 1)
        finish();
}

}  // namespace framework
