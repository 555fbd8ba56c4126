/*
 * Converts absolute points to the offsets CBezierBy works with, and keeps the absolute end for the
 * last step.
 */
#include "framework/CBezierTo.h"

namespace framework {

CBezierTo& CBezierTo::create(engine::Scene& scene, engine::Weak<engine::SceneObject> pTargetObject,
                             engine::Vec2 pEndPos, engine::Vec2 pControlPoint1,
                             engine::Vec2 pControlPoint2, float pDuration) {
    return createAction<CBezierTo>(scene, "CBezierTo", &CBezierTo::actionWith,
                                   std::move(pTargetObject), pEndPos, pControlPoint1,
                                   pControlPoint2, pDuration);
}

void CBezierTo::actionWith(engine::Weak<engine::SceneObject> pTargetObject, engine::Vec2 pEndPos,
                           engine::Vec2 pControlPoint1, engine::Vec2 pControlPoint2,
                           float pDuration) {
    engine::Vec2 origin;
    if (const engine::SceneObject* target = pTargetObject.Get())
        origin = target->GetTransform().Position().XY();
    // With the target at x = 2, an end of 10 is stored as 8. If the target has moved to 5 before
    // the run, the curve heads for 13, but the last step places it at 10.
    CBezierBy::actionWith(std::move(pTargetObject), pEndPos - origin, pControlPoint1 - origin,
                          pControlPoint2 - origin, pDuration);
    mvEndPosition = pEndPos;
}

}  // namespace framework
