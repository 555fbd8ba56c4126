/*
 * Stores a move's target, destination and duration, and fixes both ends of the line when a run
 * begins.
 */
#include "framework/CMoveTo.h"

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

// Ignores the start position; CMoveBy overrides this to make the destination relative.
engine::Vec2 CMoveTo::destinationFrom(engine::Vec2) const {
    return _DestinationPos;
}

bool CMoveTo::readEnds() {
    engine::SceneObject* target = mTarget.acquire();
    if (!target)
        return false;
    _StartPos = target->GetTransform().Position().XY();
    // Stored back for the run to use. For CMoveBy with offset (3, 0), a start at (1, 2) gives (4,
    // 2), and a second run from there gives (7, 2).
    _DestinationPos = destinationFrom(_StartPos);
    return true;
}

}  // namespace framework
