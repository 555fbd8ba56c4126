// A rectangular collider, axis-aligned in its object's frame.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
  public:
    explicit BoxCollider2D(Vec2 size = {1, 1}) : size_(size) {}

    // Width and height in world units.
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

  private:
    b2Fixture* CreateFixture(b2Body& body, const b2FixtureDef& def, Vec2 center,
                             float radians) const override;

    Vec2 size_;
};

}  // namespace engine
