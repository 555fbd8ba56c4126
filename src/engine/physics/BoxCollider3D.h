// A box collider, axis-aligned in its object's frame.
#pragma once

#include "engine/physics/Collider3D.h"

namespace engine {

class BoxCollider3D : public Collider3D {
  public:
    explicit BoxCollider3D(Vec3 size = {1, 1, 1}) : size_(size) {}

    // Edge lengths before the object's scale.
    Vec3 Size() const { return size_; }
    void SetSize(Vec3 size);

  private:
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;

    Vec3 size_;
};

}  // namespace engine
