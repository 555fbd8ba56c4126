#include "framework/CRotateFromTo.h"

namespace framework {

CRotateFromTo& CRotateFromTo::create(engine::Scene& scene,
                                     engine::Weak<engine::SceneObject> pTargetObject,
                                     engine::Vec3 pStartRot, engine::Vec3 pEndRot,
                                     float pDuration) {
    CRotateFromTo& rotate = createSelfHeld<CRotateFromTo>(scene, "CRotateFromTo");
    rotate.actionWith(std::move(pTargetObject), pStartRot, pEndRot, pDuration);
    return rotate;
}

void CRotateFromTo::actionWith(engine::Weak<engine::SceneObject> pTargetObject,
                               engine::Vec3 pStartRot, engine::Vec3 pEndRot, float pDuration) {
    CRotateTo::actionWith(std::move(pTargetObject), pEndRot, pDuration);
    _StartRot = pStartRot;
}

}  // namespace framework
