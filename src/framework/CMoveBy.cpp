/*
 * Sets up a move by an offset, reusing the straight-line move.
 */
#include "framework/CMoveBy.h"

namespace framework {

CMoveBy& CMoveBy::create(engine::Scene& scene, engine::Weak<engine::SceneObject> pTargetObject,
                         engine::Vec2 pEndPos, float pDuration) {
    return createAction<CMoveBy>(scene, "CMoveBy", &CMoveBy::actionWith, std::move(pTargetObject),
                                 pEndPos, pDuration);
}

void CMoveBy::actionWith(engine::Weak<engine::SceneObject> pTargetObject, engine::Vec2 pEndPos,
                         float pDuration) {
    // The empty destination is overwritten at each run, when destinationFrom() adds the offset to
    // the start.
    CMoveTo::actionWith(std::move(pTargetObject), {}, pDuration);
    _endPos = pEndPos;
}

}  // namespace framework
