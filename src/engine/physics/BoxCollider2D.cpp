/*
 * Supplies a rectangle as the collider's Box2D shape; a new size is reported through MarkChanged.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    MarkChanged();
}

b2Fixture* BoxCollider2D::CreateFixture(b2Body& body, const b2FixtureDef& def, Vec2 center,
                                        float radians) const {
    b2PolygonShape shape;
    // SetAsBox takes half extents: width 1 gives 0.5. The local shape suffices because
    // CreateFixture clones it.
    shape.SetAsBox(size_.x * 0.5f, size_.y * 0.5f, {center.x, center.y}, radians);
    b2FixtureDef withShape = def;
    withShape.shape = &shape;
    return body.CreateFixture(&withShape);
}

}  // namespace engine
