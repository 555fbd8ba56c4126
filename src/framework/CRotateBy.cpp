/*
 * Configures a turn by an amount on top of the turn to fixed angles, which does the moving.
 */
#include "framework/CRotateBy.h"

namespace framework {

CRotateBy& CRotateBy::create(engine::Scene& scene, engine::Weak<engine::SceneObject> pTargetObject,
                             engine::Vec3 pRot, float pDuration) {
    return createAction<CRotateBy>(scene, "CRotateBy", &CRotateBy::actionWith,
                                   std::move(pTargetObject), pRot, pDuration);
}

void CRotateBy::actionWith(engine::Weak<engine::SceneObject> pTargetObject, engine::Vec3 pRot,
                           float pDuration) {
    // The empty destination is overwritten at each run with the start plus _Rot. From 350 with 20
    // to add it becomes 370, so the turn goes on upward.
    CRotateTo::actionWith(std::move(pTargetObject), {}, pDuration);
    _Rot = pRot;
}

}  // namespace framework
