/*
 * Gives a component a Box2D body for as long as it is enabled. The settings live in the fields, so
 * setters work without a body and OnEnable builds one from them; with a body, setters pass the
 * value on at once. ApplyMass has to follow whatever makes Box2D recompute the mass. Physics2D
 * calls PushTransformIfMoved before a step and WriteBackTransform after it, and both share
 * synced_, the last pose exchanged.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics2D.h"

namespace engine {

namespace {

b2BodyType ToBox2D(BodyType2D type) {
    switch (type) {
        case BodyType2D::Dynamic:
            return b2_dynamicBody;
        case BodyType2D::Kinematic:
            return b2_kinematicBody;
        case BodyType2D::Static:
            break;
    }
    // Static, and any value outside the enum's names, ends here.
    return b2_staticBody;
}

}  // namespace

void Rigidbody2D::OnEnable() {
    synced_ = ReadPose(GetTransform());
    b2BodyDef def;
    def.type = ToBox2D(type_);
    def.position = {synced_.position.x, synced_.position.y};
    def.angle = synced_.radians;
    def.linearVelocity = {velocity_.x, velocity_.y};
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    Physics2D& physics = GetRuntime().GetService<Physics2D>();
    body_ = physics.World().CreateBody(&def);
    physics.Add(*this);
    ApplyMass();
}

void Rigidbody2D::OnDisable() {
    // Reads the velocity while the body still exists, so that enabling the component again carries
    // on with it.
    velocity_ = Velocity();
    Physics2D& physics = GetRuntime().GetService<Physics2D>();
    // Comes before DestroyBody, which frees the fixtures: the colliders must first forget their
    // pointers to them.
    physics.Remove(*this);
    physics.World().DestroyBody(body_);
    body_ = nullptr;
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
    type_ = type;
    if (body_) {
        body_->SetType(ToBox2D(type));
        // Box2D resets the mass data when the type changes, and likewise when fixed rotation is
        // switched.
        ApplyMass();
    }
}

Vec2 Rigidbody2D::Velocity() const {
    if (!body_)
        return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (body_)
        body_->SetLinearVelocity({velocity.x, velocity.y});
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_)
        body_->SetGravityScale(scale);
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = mass;
    ApplyMass();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (body_) {
        body_->SetFixedRotation(freeze);
        ApplyMass();
    }
}

void Rigidbody2D::AddForce(Vec2 force) {
    // Box2D keeps the force until the end of its next step and then clears it.
    if (body_)
        body_->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
    if (body_)
        body_->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

void Rigidbody2D::ApplyMass() {
    // Only dynamic bodies have mass in Box2D; a later switch to Dynamic comes back here through
    // SetBodyType.
    if (!body_ || type_ != BodyType2D::Dynamic)
        return;
    // Box2D derives mass from the colliders' areas; keep their centre and spread, scaled to
    // the mass the body was given.
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    // Inertia grows in step with mass: if the shapes give mass 4 and inertia 2, a chosen mass of
    // 10 gives inertia 5. Both calls measure it about the body's origin, so the plain ratio holds.
    // The check avoids dividing by zero.
    data.I = data.mass > 0 ? data.I * mass_ / data.mass : 0;
    data.mass = mass_;
    body_->SetMassData(&data);
}

void Rigidbody2D::PushTransformIfMoved() {
    // The namespace is needed to reach the free function; the bare name would find this method.
    engine::PushTransformIfMoved(*body_, GetTransform(), synced_);
}

void Rigidbody2D::WriteBackTransform() {
    // The simulation does not move a static body, so there is nothing to write back.
    if (type_ != BodyType2D::Static)
        engine::WriteBackTransform(*body_, GetTransform(), synced_);
}

}  // namespace engine
