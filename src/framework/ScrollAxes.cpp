/*
 * Reduces a pointer to a point on the scrolling axes and runs moves as a CMoveTo on an object
 * created for that one move, which is returned so that the caller has a handle on the running
 * animation.
 */
#include "framework/ScrollAxes.h"

#include "framework/CMoveTo.h"
#include "framework/ItemAnimationSteps.h"

namespace framework {

engine::Vec3 DragPoint(engine::Vec2 pointer, eScrollType type, float z) {
    engine::Vec3 point{pointer.x, pointer.y, z};
    // ScorllNone meets both tests, so it gives (0, 0, z).
    if (type == eScrollType::ScorllHorizontal || type == eScrollType::ScorllNone)
        point.y = 0;
    if (type == eScrollType::ScorllVertical || type == eScrollType::ScorllNone)
        point.x = 0;
    return point;
}

engine::SceneObject& AnimateScroll(engine::SceneObject& target, engine::Vec3 to, float seconds,
                                   std::function<void()> done) {
    engine::SceneObject& holder = target.GetScene().CreateObject("ScrollAnimation");
    RunThenCall(holder, CMoveTo::create(holder, target.Handle(), to.XY(), seconds),
                std::move(done));
    return holder;
}

}  // namespace framework
