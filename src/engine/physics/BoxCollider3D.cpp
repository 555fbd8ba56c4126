/*
 * Supplies a Bullet box from half extents after scaling: edge 2 at scale 3 gives 3; resizing calls
 * MarkChanged.
 */
#include "engine/physics/BoxCollider3D.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/physics/BulletPose.h"

namespace engine {

void BoxCollider3D::SetSize(Vec3 size) {
    size_ = size;
    MarkChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider3D::MakeShape(Vec3 scale) const {
    return std::make_unique<btBoxShape>(ToBullet(Scaled(size_, scale) * 0.5f));
}

}  // namespace engine
