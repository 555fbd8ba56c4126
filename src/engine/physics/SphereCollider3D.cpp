/*
 * Makes a Bullet sphere from the stored radius and the scale passed in.
 */
#include "engine/physics/SphereCollider3D.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace engine {

void SphereCollider3D::SetRadius(float radius) {
    radius_ = radius;
    MarkChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider3D::MakeShape(Vec3 scale) const {
    // Radius 0.5 at scale (1, 3, 2) gives 1.5.
    return std::make_unique<btSphereShape>(radius_ * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace engine
