#include "framework/CMoveTo.h"

#include "framework/StraightLine.h"

namespace framework {

CMoveTo& CMoveTo::create(engine::SceneObject& actionObject,
                         engine::Weak<engine::SceneObject> pTargetObject, engine::Vec2 pEndPos,
                         float pDuration) {
    return createAction<CMoveTo>(actionObject, &CMoveTo::actionWith, std::move(pTargetObject),
                                 pEndPos, pDuration);
}

CMoveTo& CMoveTo::create(engine::Scene& scene, engine::Weak<engine::SceneObject> pTargetObject,
                         engine::Vec2 pEndPos, float pDuration) {
    return createAction<CMoveTo>(scene, "CMoveTo", &CMoveTo::actionWith, std::move(pTargetObject),
                                 pEndPos, pDuration);
}

void CMoveTo::actionWith(engine::Weak<engine::SceneObject> pTargetObject, engine::Vec2 pEndPos,
                         float pDuration) {
    mTarget = std::move(pTargetObject);
    _DestinationPos = pEndPos;
    _duration = pDuration;
}

engine::Vec2 CMoveTo::destinationFrom(engine::Vec2) const {
    return _DestinationPos;
}

void CMoveTo::runAction() {
    engine::SceneObject* target = mTarget.acquire();
    if (!target) {
        logMissingTarget();
        return;
    }
    _StartPos = target->GetTransform().Position().XY();
    _DestinationPos = destinationFrom(_StartPos);
    meState = ActionState::ActionRun;
    mfRate = 1 / _duration;
    mfDistanceMagnitude = lineBetween(_StartPos, _DestinationPos, mvNormalized);
    mfMagnitudeDisplacement = 0;
}

void CMoveTo::OnUpdate() {
    if (!_SelfUpdate || !running())
        return;
    mfMagnitudeDisplacement = advanced(mfMagnitudeDisplacement, frameTime(), mfRate);
    performAction();
}

void CMoveTo::performAction() {
    if (mfMagnitudeDisplacement >= 1) {
        place(_DestinationPos);
        finish();
    } else if (mfDistanceMagnitude > 0) {
        place(pointOnLine(_StartPos, _DestinationPos, mvNormalized, mfDistanceMagnitude,
                          mfMagnitudeDisplacement));
    }
}

void CMoveTo::setCompletion(float completion) {
    mfMagnitudeDisplacement = completion;
    if (mfDistanceMagnitude > 0)
        place(
            pointOnLine(_StartPos, _DestinationPos, mvNormalized, mfDistanceMagnitude, completion));
}

void CMoveTo::place(engine::Vec2 position) {
    // A target destroyed during the run is no longer written; the run still completes.
    if (engine::SceneObject* target = mTarget.get()) {
        engine::Transform& transform = target->GetTransform();
        transform.SetPosition({position.x, position.y, transform.Position().z});
    }
}

}  // namespace framework
