// Conversions between the engine's value types and Bullet's. Included only by the physics
// sources, so that Bullet's headers stay there.
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/physics/Pose3D.h"

namespace engine {

inline btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// The pose as a Bullet transform, its origin moved by `offset` given in the pose's own frame.
inline btTransform ToBullet(const Pose3D& pose, Vec3 offset = {}) {
    const Quaternion& q = pose.rotation;
    const Vec3 origin = pose.position + q.Rotate(offset);
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(origin));
}

inline Quaternion FromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

}  // namespace engine
