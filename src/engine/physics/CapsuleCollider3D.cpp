#include "engine/physics/CapsuleCollider3D.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace engine {

void CapsuleCollider3D::SetSize(float radius, float height) {
    radius_ = radius;
    height_ = height;
    MarkChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider3D::MakeShape(Vec3 scale) const {
    const float radius = radius_ * std::max(scale.x, scale.z);
    // A capsule shorter than its two end caps is a sphere.
    const float cylinder = std::max(0.0f, height_ * scale.y - 2 * radius);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

}  // namespace engine
