// A Bézier move to absolute points. The points are turned into offsets from where the target
// is when configured, so a target moved before it runs follows the curve shifted with it, and
// lands on the absolute end point in its last step.
#pragma once

#include "framework/CBezierBy.h"

namespace framework {

class CBezierTo : public CBezierBy {
  public:
    static CBezierTo& create(engine::Scene& scene, engine::Weak<engine::SceneObject> pTargetObject,
                             engine::Vec2 pEndPos, engine::Vec2 pControlPoint1,
                             engine::Vec2 pControlPoint2, float pDuration);
    // Reads the target's position now; without a target the points are kept as given and
    // runAction() reports the missing target.
    void actionWith(engine::Weak<engine::SceneObject> pTargetObject, engine::Vec2 pEndPos,
                    engine::Vec2 pControlPoint1, engine::Vec2 pControlPoint2,
                    float pDuration) override;

  protected:
    engine::Vec2 destinationFrom(engine::Vec2) const override { return mvEndPosition; }

  private:
    engine::Vec2 mvEndPosition;  // absolute
};

}  // namespace framework
