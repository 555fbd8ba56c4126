// Moves a scene object's world position in a straight line to a destination (x, y) over its
// duration, keeping the object's z.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "framework/ActionTarget.h"
#include "framework/CStraightLineAction.h"

namespace framework {

class CMoveTo : public CStraightLineAction<engine::Vec2> {
  public:
    ActionTarget<engine::SceneObject> mTarget;
    engine::Vec2 _StartPos;
    engine::Vec2 _DestinationPos;

    static CMoveTo& create(engine::SceneObject& actionObject,
                           engine::Weak<engine::SceneObject> pTargetObject, engine::Vec2 pEndPos,
                           float pDuration);
    static CMoveTo& create(engine::Scene& scene, engine::Weak<engine::SceneObject> pTargetObject,
                           engine::Vec2 pEndPos, float pDuration);
    void actionWith(engine::Weak<engine::SceneObject> pTargetObject, engine::Vec2 pEndPos,
                    float pDuration);

  protected:
    virtual engine::Vec2 destinationFrom(engine::Vec2 start) const;

  private:
    bool readEnds() override;
    engine::Vec2 start() const override { return _StartPos; }
    engine::Vec2 destination() const override { return _DestinationPos; }
    void apply(engine::Vec2 position) override;
};

}  // namespace framework
