/*
 * Runs the Bullet world in fixed steps and reports newly touching colliders to their components.
 * Bullet is not asked when a contact begins; instead DeliverContacts gathers the pairs touching
 * after each step and compares them with touching_, the pairs of the step before. Handlers run
 * only after the world has stepped and the poses are written back. The lists hold plain pointers,
 * so bodies and colliders have to be removed before they die.
 */
#include "engine/physics/Physics3D.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletPose.h"
#include "engine/physics/BulletTags.h"
#include "engine/physics/Collider3D.h"
#include "engine/physics/Rigidbody3D.h"

namespace engine {

namespace {

// The collider behind one side of a contact: a body's side names the compound child touched.
Collider3D* ColliderOf(const btCollisionObject& object, int childIndex) {
    // A tagged object is a collider standing alone and points to it directly; any other object is
    // taken to be a body whose shape is a compound.
    if (object.getUserIndex() == kBulletColliderTag)
        return static_cast<Collider3D*>(object.getUserPointer());
    const auto* compound = static_cast<const btCompoundShape*>(object.getCollisionShape());
    const int children = compound->getNumChildShapes();
    if (children == 0)
        return nullptr;
    // An index outside the children falls back to the first one: with three children, 1 picks the
    // second, while -1 or 3 picks the first.
    const int child = childIndex >= 0 && childIndex < children ? childIndex : 0;
    return static_cast<Collider3D*>(compound->getChildShape(child)->getUserPointer());
}

}  // namespace

// Bullet's world and the parts it is made of, destroyed world first.
struct Physics3D::Bullet {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

Physics3D::Physics3D(Runtime& runtime) : runtime_(runtime), bullet_(std::make_unique<Bullet>()) {
    bullet_->world.setGravity({0, -9.81f, 0});
}

Physics3D::~Physics3D() = default;

btDiscreteDynamicsWorld& Physics3D::World() {
    return bullet_->world;
}

Vec3 Physics3D::Gravity() const {
    return FromBullet(bullet_->world.getGravity());
}

void Physics3D::SetGravity(Vec3 gravity) {
    bullet_->world.setGravity(ToBullet(gravity));
    // Bullet keeps gravity per body and hands a new world value only to active ones, so each
    // registered body applies its settings again once the new value is set.
    for (Rigidbody3D* body : bodies_) body->ApplyMotionSettings();
}

void Physics3D::Add(Rigidbody3D& body) {
    bodies_.push_back(&body);
}

void Physics3D::Remove(Rigidbody3D& body) {
    // Must run while the body's compound still exists, because Detach takes the collider's shape
    // out of it.
    std::erase(bodies_, &body);
    // The body's colliders stand alone from the next step on.
    for (Collider3D* collider : colliders_)
        if (collider->attachedBody_ == &body)
            collider->Detach();
}

void Physics3D::Add(Collider3D& collider) {
    colliders_.push_back(&collider);
}

void Physics3D::Remove(Collider3D& collider) {
    std::erase(colliders_, &collider);
    // Without this, touching_ would keep a dangling pointer, and a new collider at the same
    // address could pass for one already touching. It also makes a collider that is disabled and
    // enabled again report its contacts anew. A mere rebuild through Detach leaves the pairs in
    // place, so a pair that still touches is not reported twice.
    std::erase_if(touching_, [&collider](const Pair& pair) {
        return pair.first == &collider || pair.second == &collider;
    });
}

void Physics3D::BeforeUpdate() {
    stepper_.Advance(runtime_.GetClock().DeltaTime(), kFixedStep, kMaxStepsPerFrame,
                     [this] { StepOnce(); });
}

void Physics3D::StepOnce() {
    // Attach comes first, so the world steps with current shapes; writing back comes before
    // delivery, so handlers see the new poses. Delivery is last because handlers may change the
    // lists these loops walk.
    for (Collider3D* collider : colliders_) collider->Attach();
    for (Rigidbody3D* body : bodies_) body->PushTransformIfMoved();
    for (Collider3D* collider : colliders_) collider->PushOwnObjectIfMoved();
    // One step of exactly kFixedStep: no substeps, no interpolation.
    bullet_->world.stepSimulation(kFixedStep, 0, kFixedStep);
    ++stepCount_;
    for (Rigidbody3D* body : bodies_) body->WriteBackTransform();
    DeliverContacts();
}

void Physics3D::DeliverContacts() {
    // Pairs touching now, in Bullet's manifold order (the same for the same play).
    std::vector<Pair> now;
    btCollisionDispatcher& dispatcher = bullet_->dispatcher;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            // Bullet keeps points in a manifold while the shapes are still slightly apart; a
            // distance of 0.01 is skipped, while 0 or -0.01 counts as touching.
            if (point.getDistance() > 0)
                continue;
            const Collider3D* a = ColliderOf(*manifold.getBody0(), point.m_index0);
            const Collider3D* b = ColliderOf(*manifold.getBody1(), point.m_index1);
            if (!a || !b || a == b)
                continue;
            // Ordering by address makes (a, b) and (b, a) the same pair. The type is spelled out
            // as Pair to copy the pointers, since std::minmax returns references to the locals a
            // and b.
            const Pair pair = std::minmax(a, b);
            // Several contact points, or several manifolds, between the same two colliders give
            // one entry.
            if (std::ranges::find(now, pair) == now.end())
                now.push_back(pair);
        }
    }
    // Weak references, because a handler may destroy a collider whose pair has not been delivered
    // yet.
    std::vector<std::pair<Weak<Collider3D>, Weak<Collider3D>>> began;
    for (const Pair& pair : now)
        if (std::ranges::find(touching_, pair) == touching_.end())
            began.emplace_back(WeakRef(const_cast<Collider3D&>(*pair.first)),
                               WeakRef(const_cast<Collider3D&>(*pair.second)));
    // Replaced before any handler runs: a handler that disables a collider reaches Remove, which
    // must erase from the new list, or the stale pointer would return with it.
    touching_ = std::move(now);

    auto live = [](const Collider3D* c) {
        return c && c->IsActiveAndEnabled();
    };
    // To every enabled component of the collider's object; a handler may disable or destroy
    // either side, which ends the delivery.
    auto deliver = [&](Collider3D& own, Collider3D& other) {
        // Read when the delivery starts, so one delivery makes a single kind of call even if a
        // handler changes a trigger flag.
        const bool trigger = own.IsTrigger() || other.IsTrigger();
        // The copied list lets handlers add or remove components during the loop and keeps each
        // component alive while it is called.
        for (const auto& c : std::vector<std::shared_ptr<Component>>(own.Object().Components())) {
            if (!live(&own) || !live(&other))
                return;
            if (!c->IsActiveAndEnabled())
                continue;
            if (trigger)
                c->OnTriggerEnter(other);
            else
                c->OnCollisionEnter(other);
        }
    };
    for (const auto& [weakA, weakB] : began) {
        Collider3D* a = weakA.Get();
        Collider3D* b = weakB.Get();
        if (!live(a) || !live(b))
            continue;
        deliver(*a, *b);
        // Checks both colliders again, as the handlers of the first side may have disabled one.
        deliver(*b, *a);
    }
}

}  // namespace engine
