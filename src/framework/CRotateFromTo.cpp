/*
 * Configures a turn whose two ends are both given, reusing the turn to fixed angles for target,
 * end and duration.
 */
#include "framework/CRotateFromTo.h"

namespace framework {

CRotateFromTo& CRotateFromTo::create(engine::Scene& scene,
                                     engine::Weak<engine::SceneObject> pTargetObject,
                                     engine::Vec3 pStartRot, engine::Vec3 pEndRot,
                                     float pDuration) {
    return createAction<CRotateFromTo>(scene, "CRotateFromTo", &CRotateFromTo::actionWith,
                                       std::move(pTargetObject), pStartRot, pEndRot, pDuration);
}

void CRotateFromTo::actionWith(engine::Weak<engine::SceneObject> pTargetObject,
                               engine::Vec3 pStartRot, engine::Vec3 pEndRot, float pDuration) {
    CRotateTo::actionWith(std::move(pTargetObject), pEndRot, pDuration);
    // Kept across runs: startFrom() hands this same value back when a run reads its ends, so a
    // second run starts from the same angles.
    _StartRot = pStartRot;
}

}  // namespace framework
