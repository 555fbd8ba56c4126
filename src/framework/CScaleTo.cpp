/*
 * Sets up a scale change towards a fixed end scale. The start is read from the target at each run,
 * while the end is settled at creation, including the z that the two-float creators fill in.
 */
#include "framework/CScaleTo.h"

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
    // Read before the handle is moved away in the call below. The result has three floats, so that
    // call picks the three-float creator and not this one again.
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

// The z is fixed here, not at the run: with a target at z 3, an end of (2, 2) becomes (2, 2, 3),
// and if z is 5 when the action runs, it is scaled back to 3.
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

// Without a target nothing is changed, and the false result keeps the action from starting.
bool CScaleTo::readEnds() {
    engine::SceneObject* target = mTarget.acquire();
    if (!target)
        return false;
    _StartScale = target->GetTransform().LocalScale();
    return true;
}

}  // namespace framework
