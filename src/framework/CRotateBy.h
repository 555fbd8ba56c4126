// Turns a scene object's Euler angles by the given amounts from where they are when run.
#pragma once

#include "framework/CRotateTo.h"

namespace framework {

class CRotateBy : public CRotateTo {
  public:
    engine::Vec3 _Rot;  // the rotation to add, degrees

    static CRotateBy& create(engine::Scene& scene, engine::Weak<engine::SceneObject> pTargetObject,
                             engine::Vec3 pRot, float pDuration);
    void actionWith(engine::Weak<engine::SceneObject> pTargetObject, engine::Vec3 pRot,
                    float pDuration);

  protected:
    engine::Vec3 destinationFrom(engine::Vec3 start) const override { return start + _Rot; }
};

}  // namespace framework
