// What a Bullet collision object's user pointer points to, told by its user index.
#pragma once

namespace engine {

inline constexpr int kBulletColliderTag = 1;  // a Collider3D standing alone
inline constexpr int kBulletBodyTag = 2;  // a Rigidbody3D, whose compound children are colliders

}  // namespace engine
