// A round collider.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle whose radius is used as given, without the object's scale; its fixture ignores the
// angle, since turning a circle changes nothing.
class CircleCollider2D : public Collider2D {
  public:
    explicit CircleCollider2D(float radius = 0.5f) : radius_(radius) {}

    // World units.
    float Radius() const { return radius_; }
    void SetRadius(float radius);

  private:
    b2Fixture* CreateFixture(b2Body& body, const b2FixtureDef& def, Vec2 center,
                             float radians) const override;

    float radius_;
};

}  // namespace engine
