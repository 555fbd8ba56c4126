/*
 * Sets up a turn and reads its ends from the target when it is run. The base action calls
 * readEnds() first and stays as it was if that fails; the derived turns change only how the two
 * ends are worked out.
 */
#include "framework/CRotateTo.h"

namespace framework {

CRotateTo& CRotateTo::create(engine::SceneObject& actionObject,
                             engine::Weak<engine::SceneObject> pTargetObject, engine::Vec3 pEndRot,
                             float pDuration) {
    CRotateTo& rotate = createAction<CRotateTo>(actionObject, &CRotateTo::actionWith,
                                                std::move(pTargetObject), pEndRot, pDuration);
    // Only the creator that is given a holder asks for release on completion.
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

bool CRotateTo::readEnds() {
    engine::SceneObject* target = mTarget.acquire();
    if (!target)
        return false;
    // The start has to be set first, since a derived turn may work out its destination from it.
    _StartRot = startFrom(target->GetTransform().EulerAngles());
    _DestinationRot = destinationFrom(_StartRot);
    return true;
}

}  // namespace framework
