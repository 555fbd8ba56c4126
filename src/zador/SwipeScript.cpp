/*
 * Times and measures the first touch and turns it into one force on the object's 2D body. The
 * start is noted when the touch begins; when it ends, the displacement is divided by the duration
 * and scaled by throwForse. Afterwards throwAllowed is false, and later swipes throw nothing
 * unless it is set again.
 */
#include "zador/SwipeScript.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"

namespace fairo {

void SwipeScript::OnUpdate() {
    const auto& touches = GetRuntime().GetInput().Touches();
    if (touches.empty())
        return;
    const engine::Touch& touch = touches.front();
    const auto now = static_cast<float>(GetRuntime().GetClock().Time());
    if (touch.phase == engine::TouchPhase::Began) {
        touchTimeStart = now;
        startPos = touch.position;
    }
    if (touch.phase != engine::TouchPhase::Ended || !throwAllowed)
        return;
    touchTimeFinish = now;
    timeInterval = touchTimeFinish - touchTimeStart;
    endPos = touch.position;
    direction = startPos - endPos;
    if (auto* body = Object().GetComponent<engine::Rigidbody2D>()) {
        body->SetBodyType(engine::BodyType2D::Dynamic);
        // A swipe within one frame has no duration: it throws with the frame's time instead.
        const float seconds = timeInterval > 0 ? timeInterval : GetRuntime().GetClock().DeltaTime();
        // direction points from end to start, hence the minus: a swipe from (0, 0) to (10, 0) in
        // 0.5 s gives (-10, 0) * -2 * 0.3 = (6, 0).
        body->AddForce(direction * (-1.0f / seconds) * throwForse);
    }
    throwAllowed = false;
}

}  // namespace fairo
