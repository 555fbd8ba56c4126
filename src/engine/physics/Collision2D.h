// What a collision handler learns: which of its colliders touched which other collider.
#pragma once

namespace engine {

class Collider2D;

struct Collision2D {
    Collider2D& collider;  // the receiving side's collider
    Collider2D& other;
};

}  // namespace engine
