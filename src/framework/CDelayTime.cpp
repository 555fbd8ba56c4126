#include "framework/CDelayTime.h"

#include "engine/core/SceneObject.h"

namespace framework {

CDelayTime& CDelayTime::create(engine::SceneObject& actionObject, float duration) {
    CDelayTime& delay = actionObject.AddComponent<CDelayTime>();
    delay.actionWithDuration(duration);
    return delay;
}

CDelayTime& CDelayTime::create(engine::Scene& scene, float duration) {
    CDelayTime& delay = createSelfHeld<CDelayTime>(scene, "CDelayTime");
    delay.actionWithDuration(duration);
    return delay;
}

void CDelayTime::runAction() {
    meState = ActionState::ActionRun;
    mfCompletion = 0;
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
