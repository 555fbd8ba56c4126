// Moves a scene object along a cubic Bézier curve from where it is when run, through two
// control points to an end point, all given as offsets from the start; z is kept. The curve is
// not a straight line, so it cannot be driven from outside: setCompletion does nothing.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "framework/ActionTarget.h"
#include "framework/CTimedAction.h"

namespace framework {

struct cBezierConfig {
    engine::Vec2 controlPoint_1;
    engine::Vec2 controlPoint_2;
    engine::Vec2 endPosition;
};

class CBezierBy : public CTimedAction {
  public:
    ActionTarget<engine::SceneObject> mTarget;
    engine::Vec2 _StartPos;
    engine::Vec2 _DestinationPos;
    cBezierConfig m_sConfig;
    float mfCompletion = 0;
    float mfRate = 1;

    static CBezierBy& create(engine::Scene& scene, engine::Weak<engine::SceneObject> pTargetObject,
                             engine::Vec2 pEndPos, engine::Vec2 pControlPoint1,
                             engine::Vec2 pControlPoint2, float pDuration);
    virtual void actionWith(engine::Weak<engine::SceneObject> pTargetObject, engine::Vec2 pEndPos,
                            engine::Vec2 pControlPoint1, engine::Vec2 pControlPoint2,
                            float pDuration);

    // The cubic Bézier polynomial at t through a, b, c, d (one coordinate).
    static float bezierat(float a, float b, float c, float d, float t);

    void runAction() override;

  protected:
    void OnUpdate() override;
    virtual engine::Vec2 destinationFrom(engine::Vec2 start) const;

  private:
    void place(engine::Vec2 position);
};

}  // namespace framework
