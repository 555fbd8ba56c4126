// An upright capsule collider: a cylinder along the object's y axis with half spheres at both
// ends; `height` runs from tip to tip. The radius scales with the larger of x and z.
#pragma once

#include "engine/physics/Collider3D.h"

namespace engine {

class CapsuleCollider3D : public Collider3D {
  public:
    CapsuleCollider3D(float radius = 0.5f, float height = 2) : radius_(radius), height_(height) {}

    float Radius() const { return radius_; }
    float Height() const { return height_; }
    void SetSize(float radius, float height);

  private:
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;

    float radius_;
    float height_;
};

}  // namespace engine
