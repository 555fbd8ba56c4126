// Moves a scene object's world position in a straight line to a destination (x, y) over its
// duration, keeping the object's z.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "framework/ActionTarget.h"
#include "framework/CStraightLineAction.h"

namespace framework {

class CMoveTo : public CStraightLineAction<CMoveTo, engine::Vec2> {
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
    friend CStraightLineAction;

    bool readEnds();
    engine::Vec2 start() const { return _StartPos; }
    engine::Vec2 destination() const { return _DestinationPos; }
    void apply(engine::Vec2 position) {
        // A target destroyed during the run is no longer written; the run still completes.
        if (engine::SceneObject* target = mTarget.get()) {
            engine::Transform& transform = target->GetTransform();
            transform.SetPosition({position.x, position.y, transform.Position().z});
        }
    }
};

}  // namespace framework
