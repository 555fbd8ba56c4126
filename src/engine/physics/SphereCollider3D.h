// A sphere collider; a non-uniform scale takes its largest axis.
#pragma once

#include "engine/physics/Collider3D.h"

namespace engine {

class SphereCollider3D : public Collider3D {
  public:
    explicit SphereCollider3D(float radius = 0.5f) : radius_(radius) {}

    float Radius() const { return radius_; }
    void SetRadius(float radius);

  private:
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;

    float radius_;
};

}  // namespace engine
