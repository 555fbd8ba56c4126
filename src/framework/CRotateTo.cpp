#include "framework/CRotateTo.h"

#include "framework/StraightLine.h"

namespace framework {

CRotateTo& CRotateTo::create(engine::SceneObject& actionObject,
                             engine::Weak<engine::SceneObject> pTargetObject, engine::Vec3 pEndRot,
                             float pDuration) {
    CRotateTo& rotate = createAction<CRotateTo>(actionObject, &CRotateTo::actionWith,
                                                std::move(pTargetObject), pEndRot, pDuration);
    rotate.setAutoRelease();
    return rotate;
}

CRotateTo& CRotateTo::create(engine::Scene& scene, engine::Weak<engine::SceneObject> pTargetObject,
                             engine::Vec3 pEndRot, float pDuration) {
    return createAction<CRotateTo>(scene, "CRotateTo", &CRotateTo::actionWith,
                                   std::move(pTargetObject), pEndRot, pDuration);
}

void CRotateTo::actionWith(engine::Weak<engine::SceneObject> pTargetObject, engine::Vec3 pEndRot,
                           float pDuration) {
    mTarget = std::move(pTargetObject);
    _DestinationRot = pEndRot;
    _duration = pDuration;
}

void CRotateTo::runAction() {
    engine::SceneObject* target = mTarget.acquire();
    if (!target) {
        logMissingTarget();
        return;
    }
    _StartRot = startFrom(target->GetTransform().EulerAngles());
    _DestinationRot = destinationFrom(_StartRot);
    meState = ActionState::ActionRun;
    mfRate = 1 / _duration;
    mfDistanceMagnitude = lineBetween(_StartRot, _DestinationRot, mvNormalized);
    mfMagnitudeDisplacement = 0;
}

void CRotateTo::OnUpdate() {
    if (!_SelfUpdate || !running())
        return;
    mfMagnitudeDisplacement = advanced(mfMagnitudeDisplacement, frameTime(), mfRate);
    if (mfMagnitudeDisplacement >= 1) {
        apply(_DestinationRot);
        finish();
    } else if (mfDistanceMagnitude > 0) {
        apply(pointOnLine(_StartRot, _DestinationRot, mvNormalized, mfDistanceMagnitude,
                          mfMagnitudeDisplacement));
    }
}

void CRotateTo::setCompletion(float completion) {
    mfMagnitudeDisplacement = completion;
    if (mfDistanceMagnitude > 0)
        apply(
            pointOnLine(_StartRot, _DestinationRot, mvNormalized, mfDistanceMagnitude, completion));
}

void CRotateTo::apply(engine::Vec3 angles) {
    mvRot3d = angles;
    if (engine::SceneObject* target = mTarget.get())
        target->GetTransform().SetEulerAngles(angles);
}

}  // namespace framework
