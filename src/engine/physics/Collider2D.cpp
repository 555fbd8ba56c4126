/*
 * Keeps a collider's Box2D fixture on the body it belongs to, or on a static body of its own.
 * Setters only raise a flag; Attach, called at the start of each fixed step, compares that flag
 * and the wanted body with what is in place and rebuilds when they differ. A null fixture_ means
 * nothing is attached; otherwise attachedBody_ tells whether the fixture sits on a Rigidbody2D or
 * on ownBody_.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>
#include <cstdint>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

Vec2 Rotated(Vec2 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void Collider2D::SetTrigger(bool trigger) {
    trigger_ = trigger;
    MarkChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    MarkChanged();
}

void Collider2D::OnEnable() {
    GetRuntime().GetService<Physics2D>().Add(*this);
}

void Collider2D::OnDisable() {
    Detach();
    GetRuntime().GetService<Physics2D>().Remove(*this);
}

Rigidbody2D* Collider2D::FindBody() const {
    // The search starts at the object itself and passes over a Rigidbody2D that has no Box2D body
    // at the moment, so a disabled one does not hide a live one further up.
    for (const SceneObject* o = &Object(); o; o = o->Parent())
        if (Rigidbody2D* body = o->GetComponent<Rigidbody2D>(); body && body->body_)
            return body;
    return nullptr;
}

void Collider2D::Attach() {
    Rigidbody2D* wanted = FindBody();
    if (fixture_ && !changed_ && wanted == attachedBody_)
        return;
    Detach();
    changed_ = false;

    b2FixtureDef def;
    def.isSensor = trigger_;
    def.density = 1;
    // Contacts and point queries report fixtures; this pointer leads them back to the collider.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    const Pose2D own = ReadPose(GetTransform());
    if (wanted) {
        // The shape sits on the body where the two transforms place it relative to each other.
        const Pose2D body = ReadPose(wanted->GetTransform());
        const Vec2 world = own.position + Rotated(offset_, own.radians);
        // Undoes the body's pose. With the body at (2, 0) turned by 90 degrees and the shape at
        // world (2, 3), the difference (0, 3) turned back by 90 degrees gives the local centre (3,
        // 0).
        const Vec2 local = Rotated(world - body.position, -body.radians);
        fixture_ = CreateFixture(*wanted->body_, def, local, own.radians - body.radians);
        attachedBody_ = wanted;
        // Adding or destroying a fixture with density makes Box2D recompute the mass, so the
        // body's chosen mass is set again here and in Detach.
        wanted->ApplyMass();
        return;
    }
    b2BodyDef bodyDef;
    bodyDef.type = b2_staticBody;
    bodyDef.position = {own.position.x, own.position.y};
    bodyDef.angle = own.radians;
    ownBody_ = GetRuntime().GetService<Physics2D>().World().CreateBody(&bodyDef);
    ownSynced_ = own;
    // The static body already carries the object's position and angle, so the offset goes in
    // unrotated.
    fixture_ = CreateFixture(*ownBody_, def, offset_, 0);
}

void Collider2D::Detach() {
    if (!fixture_)
        return;
    if (attachedBody_) {
        attachedBody_->body_->DestroyFixture(fixture_);
        attachedBody_->ApplyMass();
    } else {
        // Destroying the body also destroys its one fixture.
        GetRuntime().GetService<Physics2D>().World().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    fixture_ = nullptr;
    attachedBody_ = nullptr;
}

void Collider2D::ForgetBody() {
    fixture_ = nullptr;
    attachedBody_ = nullptr;
}

void Collider2D::PushOwnBodyIfMoved() {
    if (ownBody_)
        PushTransformIfMoved(*ownBody_, GetTransform(), ownSynced_);
}

}  // namespace engine
