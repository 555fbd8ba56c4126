// Turns a scene object's Euler angles (degrees) in a straight line to the given angles. Each
// angle moves linearly from the value the engine reports (0 to below 360), without wrapping to
// the shorter way: from 350 to 10 is 340 degrees downward.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "framework/ActionTarget.h"
#include "framework/CStraightLineAction.h"

namespace framework {

class CRotateTo : public CStraightLineAction<CRotateTo, engine::Vec3> {
  public:
    ActionTarget<engine::SceneObject> mTarget;
    engine::Vec3 _StartRot;
    engine::Vec3 _DestinationRot;
    engine::Vec3 mvRot3d;  // the angles last applied

    // Holder given: the rotation destroys that holder when it completes.
    static CRotateTo& create(engine::SceneObject& actionObject,
                             engine::Weak<engine::SceneObject> pTargetObject, engine::Vec3 pEndRot,
                             float pDuration);
    static CRotateTo& create(engine::Scene& scene, engine::Weak<engine::SceneObject> pTargetObject,
                             engine::Vec3 pEndRot, float pDuration);
    void actionWith(engine::Weak<engine::SceneObject> pTargetObject, engine::Vec3 pEndRot,
                    float pDuration);

  protected:
    virtual engine::Vec3 startFrom(engine::Vec3 reported) const { return reported; }
    virtual engine::Vec3 destinationFrom(engine::Vec3) const { return _DestinationRot; }

  private:
    friend CStraightLineAction;

    bool readEnds();
    engine::Vec3 start() const { return _StartRot; }
    engine::Vec3 destination() const { return _DestinationRot; }
    void apply(engine::Vec3 angles) {
        mvRot3d = angles;
        if (engine::SceneObject* target = mTarget.get())
            target->GetTransform().SetEulerAngles(angles);
    }
};

}  // namespace framework
