#include "framework/CScaleTo.h"

#include "framework/StraightLine.h"

namespace framework {

CScaleTo& CScaleTo::create(engine::SceneObject& actionObject,
                           engine::Weak<engine::SceneObject> pTargetObject, engine::Vec3 pEndScale,
                           float pDuration) {
    return createAction<CScaleTo>(actionObject, &CScaleTo::actionWith, std::move(pTargetObject),
                                  pEndScale, pDuration);
}

CScaleTo& CScaleTo::create(engine::SceneObject& actionObject,
                           engine::Weak<engine::SceneObject> pTargetObject, engine::Vec2 pEndScale,
                           float pDuration) {
    const engine::Vec3 end = withPresentZ(pTargetObject, pEndScale);
    return create(actionObject, std::move(pTargetObject), end, pDuration);
}

CScaleTo& CScaleTo::create(engine::Scene& scene, engine::Weak<engine::SceneObject> pTargetObject,
                           engine::Vec3 pEndScale, float pDuration) {
    return createAction<CScaleTo>(scene, "CScaleTo", &CScaleTo::actionWith,
                                  std::move(pTargetObject), pEndScale, pDuration);
}

CScaleTo& CScaleTo::create(engine::Scene& scene, engine::Weak<engine::SceneObject> pTargetObject,
                           engine::Vec2 pEndScale, float pDuration) {
    const engine::Vec3 end = withPresentZ(pTargetObject, pEndScale);
    return create(scene, std::move(pTargetObject), end, pDuration);
}

engine::Vec3 CScaleTo::withPresentZ(const engine::Weak<engine::SceneObject>& target,
                                    engine::Vec2 scale) {
    const engine::SceneObject* object = target.Get();
    return {scale.x, scale.y, object ? object->GetTransform().LocalScale().z : 1.0f};
}

void CScaleTo::actionWith(engine::Weak<engine::SceneObject> pTargetObject, engine::Vec3 pEndScale,
                          float pDuration) {
    mTarget = std::move(pTargetObject);
    _DestinationScale = pEndScale;
    _duration = pDuration;
}

void CScaleTo::runAction() {
    engine::SceneObject* target = mTarget.acquire();
    if (!target) {
        logMissingTarget();
        return;
    }
    _StartScale = target->GetTransform().LocalScale();
    meState = ActionState::ActionRun;
    mfRate = 1 / _duration;
    mfDistanceMagnitude = lineBetween(_StartScale, _DestinationScale, mvNormalized);
    mfMagnitudeDisplacement = 0;
}

void CScaleTo::OnUpdate() {
    if (!_SelfUpdate || !running())
        return;
    mfMagnitudeDisplacement = advanced(mfMagnitudeDisplacement, frameTime(), mfRate);
    if (mfMagnitudeDisplacement >= 1) {
        apply(_DestinationScale);
        finish();
    } else {
        setCompletion(mfMagnitudeDisplacement);
    }
}

void CScaleTo::setCompletion(float completion) {
    mfMagnitudeDisplacement = completion;
    if (mfDistanceMagnitude > 0)
        apply(pointOnLine(_StartScale, _DestinationScale, mvNormalized, mfDistanceMagnitude,
                          completion));
}

void CScaleTo::apply(engine::Vec3 scale) {
    mvScale = scale;
    if (engine::SceneObject* target = mTarget.get())
        target->GetTransform().SetLocalScale(scale);
}

}  // namespace framework
