/*
 * Builds a circle fixture for a 2D collider; a new radius only marks the collider changed, and the
 * next Attach rebuilds the fixture with it.
 */
#include "engine/physics/CircleCollider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    MarkChanged();
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body& body, const b2FixtureDef& def, Vec2 center,
                                           float /*radians*/) const {
    b2CircleShape shape;
    shape.m_p = {center.x, center.y};
    shape.m_radius = radius_;
    b2FixtureDef withShape = def;
    // A local shape is enough because Box2D clones it into the fixture.
    withShape.shape = &shape;
    return body.CreateFixture(&withShape);
}

}  // namespace engine
