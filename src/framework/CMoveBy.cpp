#include "framework/CMoveBy.h"

namespace framework {

CMoveBy& CMoveBy::create(engine::Scene& scene, engine::Weak<engine::SceneObject> pTargetObject,
                         engine::Vec2 pEndPos, float pDuration) {
    CMoveBy& move = createSelfHeld<CMoveBy>(scene, "CMoveBy");
    move.actionWith(std::move(pTargetObject), pEndPos, pDuration);
    return move;
}

void CMoveBy::actionWith(engine::Weak<engine::SceneObject> pTargetObject, engine::Vec2 pEndPos,
                         float pDuration) {
    CMoveTo::actionWith(std::move(pTargetObject), {}, pDuration);
    _endPos = pEndPos;
}

}  // namespace framework
