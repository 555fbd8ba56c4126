/*
 * Moves a target along a cubic curve stored as offsets. actionWith only stores the settings;
 * runAction fixes the start and destination, and OnUpdate then advances a completion from 0 to 1
 * and places the target. Subclasses alter the landing point through destinationFrom.
 */
#include "framework/CBezierBy.h"

#include <cmath>

namespace framework {

CBezierBy& CBezierBy::create(engine::Scene& scene, engine::Weak<engine::SceneObject> pTargetObject,
                             engine::Vec2 pEndPos, engine::Vec2 pControlPoint1,
                             engine::Vec2 pControlPoint2, float pDuration) {
    return createAction<CBezierBy>(scene, "CBezierBy", &CBezierBy::actionWith,
                                   std::move(pTargetObject), pEndPos, pControlPoint1,
                                   pControlPoint2, pDuration);
}

void CBezierBy::actionWith(engine::Weak<engine::SceneObject> pTargetObject, engine::Vec2 pEndPos,
                           engine::Vec2 pControlPoint1, engine::Vec2 pControlPoint2,
                           float pDuration) {
    mTarget = std::move(pTargetObject);
    m_sConfig = {pControlPoint1, pControlPoint2, pEndPos};
    _duration = pDuration;
}

// Weights the four values by powers of t and 1 - t, which add up to 1. With 0, 0, 10, 10 at t =
// 0.5 the terms are 0, 0, 3.75 and 1.25, giving 5.
float CBezierBy::bezierat(float a, float b, float c, float d, float t) {
    const float u = 1 - t;
    return std::pow(u, 3.0f) * a + 3 * t * std::pow(u, 2.0f) * b + 3 * std::pow(t, 2.0f) * u * c +
           std::pow(t, 3.0f) * d;
}

engine::Vec2 CBezierBy::destinationFrom(engine::Vec2 start) const {
    return start + m_sConfig.endPosition;
}

void CBezierBy::runAction() {
    engine::SceneObject* target = mTarget.acquire();
    if (!target) {
        logMissingTarget();
        return;
    }
    _StartPos = target->GetTransform().Position().XY();
    _DestinationPos = destinationFrom(_StartPos);
    meState = ActionState::ActionRun;
    // Completion gained per second: a duration of 2 gives 0.5.
    mfRate = 1 / _duration;
    mfCompletion = 0;
}

void CBezierBy::OnUpdate() {
    if (!_SelfUpdate || !running())
        return;
    mfCompletion = advanced(mfCompletion, frameTime(), mfRate);
    // The last step uses the stored destination instead of the curve, so overshoot does no harm
    // and a subclass can end elsewhere.
    if (mfCompletion >= 1) {
        place(_DestinationPos);
        finish();
        return;
    }
    const cBezierConfig& c = m_sConfig;
    const float f = mfCompletion;
    // The curve starts at 0 because its points are offsets; the start position is added
    // afterwards.
    place(_StartPos +
          engine::Vec2{bezierat(0, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, f),
                       bezierat(0, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, f)});
}

// Reads z afresh at each step, so a depth changed during the move survives.
void CBezierBy::place(engine::Vec2 position) {
    if (engine::SceneObject* target = mTarget.get()) {
        engine::Transform& transform = target->GetTransform();
        transform.SetPosition({position.x, position.y, transform.Position().z});
    }
}

}  // namespace framework
