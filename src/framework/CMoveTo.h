// Moves a scene object's world position in a straight line to a destination (x, y) over its
// duration, keeping the object's z.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "framework/ActionTarget.h"
#include "framework/CTimedAction.h"

namespace framework {

class CMoveTo : public CTimedAction {
  public:
    ActionTarget<engine::SceneObject> mTarget;
    engine::Vec2 _StartPos;
    engine::Vec2 _DestinationPos;
    engine::Vec2 mvNormalized;
    float mfDistanceMagnitude = 0;
    float mfMagnitudeDisplacement = 0;  // fraction done
    float mfRate = 1;

    static CMoveTo& create(engine::SceneObject& actionObject,
                           engine::Weak<engine::SceneObject> pTargetObject, engine::Vec2 pEndPos,
                           float pDuration);
    static CMoveTo& create(engine::Scene& scene, engine::Weak<engine::SceneObject> pTargetObject,
                           engine::Vec2 pEndPos, float pDuration);
    void actionWith(engine::Weak<engine::SceneObject> pTargetObject, engine::Vec2 pEndPos,
                    float pDuration);

    // Reads the start from where the target is now; logs and stays as it was without one.
    void runAction() override;
    // Any fraction, also outside 0 to 1; never completes.
    void setCompletion(float completion) override;

  protected:
    void OnUpdate() override;
    virtual engine::Vec2 destinationFrom(engine::Vec2 start) const;

  private:
    void performAction();
    void place(engine::Vec2 position);
};

}  // namespace framework
