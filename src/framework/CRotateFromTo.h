// Turns a scene object's Euler angles from given start angles to given end angles; the present
// rotation is not read, and stays until the first frame step sets the start plus its share.
#pragma once

#include "framework/CRotateTo.h"

namespace framework {

class CRotateFromTo : public CRotateTo {
  public:
    static CRotateFromTo& create(engine::Scene& scene,
                                 engine::Weak<engine::SceneObject> pTargetObject,
                                 engine::Vec3 pStartRot, engine::Vec3 pEndRot, float pDuration);
    void actionWith(engine::Weak<engine::SceneObject> pTargetObject, engine::Vec3 pStartRot,
                    engine::Vec3 pEndRot, float pDuration);

  protected:
    // `_StartRot` as given to actionWith.
    engine::Vec3 startFrom(engine::Vec3) const override { return _StartRot; }
};

}  // namespace framework
