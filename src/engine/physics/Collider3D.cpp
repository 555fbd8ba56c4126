/*
 * Builds a collider's Bullet shape at the object's world scale and places it either in the
 * compound shape of its Rigidbody3D or in a static collision object of its own. Attach, run at the
 * start of each fixed step, rebuilds when the flag, the wanted body or the scale has changed.
 * Between rebuilds, PushOwnObjectIfMoved lets a collider standing alone follow its transform.
 * Bullet holds plain pointers to the shape and object owned here, so Detach unhooks them before
 * freeing them.
 */
#include "engine/physics/Collider3D.h"

#include <cmath>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletPose.h"
#include "engine/physics/BulletTags.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody3D.h"

namespace engine {

namespace {

Vec3 Magnitudes(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

}  // namespace

Collider3D::Collider3D() = default;

Collider3D::~Collider3D() = default;

void Collider3D::SetTrigger(bool trigger) {
    trigger_ = trigger;
    MarkChanged();
}

void Collider3D::SetCenter(Vec3 center) {
    center_ = center;
    MarkChanged();
}

void Collider3D::OnEnable() {
    GetRuntime().GetService<Physics3D>().Add(*this);
}

void Collider3D::OnDisable() {
    Detach();
    GetRuntime().GetService<Physics3D>().Remove(*this);
}

Rigidbody3D* Collider3D::FindBody() const {
    Rigidbody3D* body = Object().GetComponent<Rigidbody3D>();
    return body && body->body_ ? body : nullptr;
}

void Collider3D::Attach() {
    // Triggers stand alone even on a body's object: they push nothing, so they only follow it.
    Rigidbody3D* wanted = trigger_ ? nullptr : FindBody();
    const Vec3 scale = GetTransform().LossyScale();
    if (shape_ && !changed_ && wanted == attachedBody_ && scale == builtScale_)
        return;
    Detach();
    changed_ = false;
    builtScale_ = scale;
    // The shape gets sizes without sign, so a mirrored object with scale -2 is built as large as
    // one with scale 2; the offset below still uses the signed scale.
    shape_ = MakeShape(Magnitudes(scale));
    // Contacts on a body report a child of its compound, and this pointer leads from that child to
    // the collider.
    shape_->setUserPointer(this);
    const Vec3 offset = Scaled(center_, scale);
    if (wanted) {
        wanted->shape_->addChildShape(btTransform(btQuaternion::getIdentity(), ToBullet(offset)),
                                      shape_.get());
        attachedBody_ = wanted;
        wanted->ApplyMotionSettings();
        return;
    }
    own_ = std::make_unique<btCollisionObject>();
    own_->setCollisionShape(shape_.get());
    own_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                            (trigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    own_->setUserPointer(this);
    // The tag tells contact handling that the user pointer is a Collider3D, not that the shape is
    // a body's compound.
    own_->setUserIndex(kBulletColliderTag);
    ownSynced_ = ReadPose3D(GetTransform());
    own_->setWorldTransform(ToBullet(ownSynced_, offset));
    // Volumes and fixed shapes meet moving bodies only, not one another.
    using Proxy = btBroadphaseProxy;
    const int group = trigger_ ? Proxy::SensorTrigger : Proxy::StaticFilter;
    // AllFilter has all bits set, so the XOR clears just these two groups.
    const int mask = Proxy::AllFilter ^ (Proxy::StaticFilter | Proxy::SensorTrigger);
    GetRuntime().GetService<Physics3D>().World().addCollisionObject(own_.get(), group, mask);
}

void Collider3D::Detach() {
    if (!shape_)
        return;
    if (attachedBody_) {
        // The compound does not own its children; the shape must leave it before shape_ is reset.
        attachedBody_->shape_->removeChildShape(shape_.get());
        attachedBody_->ApplyMotionSettings();
    } else if (own_) {
        // The world must let go of the object before it is freed, and the object goes before the
        // shape it points to.
        GetRuntime().GetService<Physics3D>().World().removeCollisionObject(own_.get());
        own_.reset();
    }
    shape_.reset();
    attachedBody_ = nullptr;
}

void Collider3D::PushOwnObjectIfMoved() {
    if (!own_)
        return;
    const Pose3D now = ReadPose3D(GetTransform());
    if (now == ownSynced_)
        return;
    // The offset uses the scale the shape was built with; Attach has run earlier in the same step,
    // so the two agree.
    own_->setWorldTransform(ToBullet(now, Scaled(center_, builtScale_)));
    ownSynced_ = now;
}

}  // namespace engine
