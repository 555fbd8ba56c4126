/*
 * Keeps a Bullet body in step with its scene object while the component is enabled. OnEnable
 * builds the shape and body from the transform and the stored fields, and ApplyType puts the body
 * in the world; OnDisable saves the velocity and takes it out again. Setters store their value
 * first and touch Bullet only if a body exists, so they also work on a disabled component. The
 * pose last agreed by both sides is kept in synced_, which PushTransformIfMoved and
 * WriteBackTransform use to tell outside moves from simulated ones.
 */
#include "engine/physics/Rigidbody3D.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletPose.h"
#include "engine/physics/BulletTags.h"
#include "engine/physics/Physics3D.h"

namespace engine {

Rigidbody3D::Rigidbody3D(BodyType3D type) : type_(type) {}

// Defined here because the unique_ptr members need the complete Bullet types to delete them, and
// the header only forward-declares those.
Rigidbody3D::~Rigidbody3D() = default;

void Rigidbody3D::OnEnable() {
    synced_ = ReadPose3D(GetTransform());
    shape_ = std::make_unique<btCompoundShape>();
    // The body keeps a raw pointer to the shape, so the shape is made first and freed last. Mass 0
    // is a placeholder until ApplyMotionSettings runs.
    body_ = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(0, nullptr, shape_.get()));
    body_->setWorldTransform(ToBullet(synced_));
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
    body_->setUserPointer(this);
    body_->setUserIndex(kBulletBodyTag);
    // Bodies never fall asleep: a resting body woken by a force or a teleport needs no care,
    // and the same play runs the same whatever rested when.
    body_->setActivationState(DISABLE_DEACTIVATION);
    // Gravity is set per body: on or off.
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setLinearVelocity(ToBullet(velocity_));
    GetRuntime().GetService<Physics3D>().Add(*this);
    ApplyType();
}

void Rigidbody3D::OnDisable() {
    // Must be read before the body goes; the next OnEnable starts from this velocity.
    velocity_ = Velocity();
    Physics3D& physics = GetRuntime().GetService<Physics3D>();
    physics.Remove(*this);
    // The world holds a plain pointer, so the body leaves it before being freed.
    physics.World().removeRigidBody(body_.get());
    body_.reset();
    shape_.reset();
}

void Rigidbody3D::ApplyType() {
    if (!body_)
        return;
    btDiscreteDynamicsWorld& world = GetRuntime().GetService<Physics3D>().World();
    // Not yet true on the first call from OnEnable. Later calls must remove the body, since Bullet
    // reads the flags only when it is added.
    if (body_->isInWorld())
        world.removeRigidBody(body_.get());
    // Both bits are cleared first, so going from Kinematic to Dynamic leaves neither set.
    int flags = body_->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (type_ == BodyType3D::Kinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (type_ == BodyType3D::Static)
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    body_->setCollisionFlags(flags);
    ApplyMotionSettings();
    world.addRigidBody(body_.get());
}

void Rigidbody3D::ApplyMotionSettings() {
    if (!body_)
        return;
    const bool dynamic = type_ == BodyType3D::Dynamic;
    const float mass = dynamic ? mass_ : 0;
    btVector3 inertia(0, 0, 0);
    // An empty compound has no extent to compute from; its inertia stays zero, which Bullet takes
    // as no turning under torque.
    if (mass > 0 && shape_->getNumChildShapes() > 0)
        shape_->calculateLocalInertia(mass, inertia);
    body_->setMassProps(mass, inertia);
    body_->updateInertiaTensor();
    // Bullet scales velocity by (1 - drag) to the power of the step, so a drag of 0.25 leaves 75%
    // after one second.
    body_->setDamping(drag_, 0);
    body_->setAngularFactor(freezeRotation_ ? 0 : 1);
    const btVector3 gravity = GetRuntime().GetService<Physics3D>().World().getGravity();
    // Comes after setMassProps because Bullet turns this acceleration into a force with the
    // current mass.
    body_->setGravity(dynamic && useGravity_ ? gravity : btVector3(0, 0, 0));
}

void Rigidbody3D::SetBodyType(BodyType3D type) {
    if (type == type_)
        return;
    type_ = type;
    if (type != BodyType3D::Dynamic)
        SetVelocity({});
    ApplyType();
}

Vec3 Rigidbody3D::Velocity() const {
    return body_ ? FromBullet(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody3D::SetVelocity(Vec3 velocity) {
    velocity_ = velocity;
    if (body_)
        body_->setLinearVelocity(ToBullet(velocity));
}

void Rigidbody3D::SetMass(float mass) {
    mass_ = mass;
    ApplyMotionSettings();
}

void Rigidbody3D::SetDrag(float drag) {
    drag_ = drag;
    ApplyMotionSettings();
}

void Rigidbody3D::SetUseGravity(bool use) {
    useGravity_ = use;
    ApplyMotionSettings();
}

void Rigidbody3D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    // A zero angular factor blocks new torque but would leave an existing spin running.
    if (freeze && body_)
        body_->setAngularVelocity({0, 0, 0});
    ApplyMotionSettings();
}

void Rigidbody3D::AddForce(Vec3 force) {
    // Bullet keeps the force until the end of its next step and then clears it.
    if (body_ && type_ == BodyType3D::Dynamic)
        body_->applyCentralForce(ToBullet(force));
}

void Rigidbody3D::AddVelocity(Vec3 change) {
    SetVelocity(Velocity() + change);
}

void Rigidbody3D::PushTransformIfMoved() {
    const Pose3D now = ReadPose3D(GetTransform());
    if (now == synced_)
        return;
    body_->setWorldTransform(ToBullet(now));
    // The interpolation pose moves too, so Bullet doesn't blend from the old place.
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
    synced_ = now;
}

void Rigidbody3D::WriteBackTransform() {
    if (type_ != BodyType3D::Dynamic)
        return;
    const btTransform& t = body_->getWorldTransform();
    Transform& transform = GetTransform();
    transform.SetPosition(FromBullet(t.getOrigin()));
    // The positions are left equal so that only rotation is compared; an unchanged rotation isn't
    // written again.
    if (const Quaternion rotation = FromBullet(t.getRotation());
        !(Pose3D{{}, rotation} == Pose3D{{}, synced_.rotation}))
        transform.SetRotation(rotation);
    // Read back from the transform, not copied from Bullet, so conversion rounding doesn't look
    // like an outside move in PushTransformIfMoved.
    synced_ = ReadPose3D(transform);
}

}  // namespace engine
