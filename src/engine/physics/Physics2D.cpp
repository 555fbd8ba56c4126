/*
 * Runs the Box2D world in fixed steps and turns its contacts into component callbacks.
 * BeforeUpdate feeds the frame time to the stepper, which calls StepOnce for each whole step owed.
 * During the world's step the recorder only collects contacts, because Box2D forbids changing the
 * world from its callbacks; DeliverContacts calls the handlers afterwards. Bodies and colliders
 * are held as plain pointers, so they must be removed before they die.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Box2D's recommended iteration counts for games.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Relies on each fixture carrying the collider pointer that Collider2D::Attach puts in its
// definition.
Collider2D& ColliderOf(b2Fixture& fixture) {
    return *reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
}

}  // namespace

// Notes the contacts that begin during a step; they are delivered once the step is over.
class Physics2D::ContactRecorder : public b2ContactListener {
  public:
    struct Began {
        // Weak references, because a handler run for an earlier contact may destroy a collider
        // that waits further down the list.
        Weak<Collider2D> a;
        Weak<Collider2D> b;
        bool trigger;
    };

    void BeginContact(b2Contact* contact) override {
        b2Fixture& a = *contact->GetFixtureA();
        b2Fixture& b = *contact->GetFixtureB();
        began.push_back(
            {WeakRef(ColliderOf(a)), WeakRef(ColliderOf(b)), a.IsSensor() || b.IsSensor()});
    }

    std::vector<Began> began;
};

Physics2D::Physics2D(Runtime& runtime)
    : runtime_(runtime),
      recorder_(std::make_unique<ContactRecorder>()),
      world_(std::make_unique<b2World>(b2Vec2{0, -9.81f})) {
    world_->SetContactListener(recorder_.get());
}

Physics2D::~Physics2D() = default;

Vec2 Physics2D::Gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void Physics2D::SetGravity(Vec2 gravity) {
    world_->SetGravity({gravity.x, gravity.y});
}

void Physics2D::Add(Rigidbody2D& body) {
    bodies_.push_back(&body);
}

void Physics2D::Remove(Rigidbody2D& body) {
    // Must run before the Box2D body is destroyed, as Rigidbody2D::OnDisable does: the colliders
    // then drop their fixture pointers, and the next step attaches them afresh.
    std::erase(bodies_, &body);
    // Destroying the body takes its fixtures along.
    for (Collider2D* collider : colliders_)
        if (collider->attachedBody_ == &body)
            collider->ForgetBody();
}

void Physics2D::Add(Collider2D& collider) {
    colliders_.push_back(&collider);
}

void Physics2D::Remove(Collider2D& collider) {
    std::erase(colliders_, &collider);
}

void Physics2D::BeforeUpdate() {
    // A frame of 0.05 s takes two steps of 0.02 s and leaves 0.01 s for the next frame; a stall of
    // 1 s takes eight steps and drops the rest.
    stepper_.Advance(runtime_.GetClock().DeltaTime(), kFixedStep, kMaxStepsPerFrame,
                     [this] { StepOnce(); });
}

void Physics2D::StepOnce() {
    // The order matters: shapes and poses set by game code must be in the world before it steps,
    // and the results must be in the transforms before handlers look at them. Handlers run last
    // also because they may add or remove entries in the two lists these loops walk.
    for (Collider2D* collider : colliders_) collider->Attach();
    for (Rigidbody2D* body : bodies_) body->PushTransformIfMoved();
    for (Collider2D* collider : colliders_) collider->PushOwnBodyIfMoved();
    world_->Step(kFixedStep, kVelocityIterations, kPositionIterations);
    ++stepCount_;
    for (Rigidbody2D* body : bodies_) body->WriteBackTransform();
    DeliverContacts();
}

void Physics2D::DeliverContacts() {
    // A null fixture_ means the collider was detached since the contact was noted, for example
    // because a handler disabled its body; such a contact is no longer reported.
    auto live = [](const Collider2D* c) {
        return c && c->fixture_ && c->IsActiveAndEnabled();
    };
    // To the collider's object and, when the collider is part of a body on another object, to
    // that object too. Handlers may disable either collider, which ends the delivery.
    auto deliver = [&](Collider2D& own, Collider2D& other, bool trigger) {
        std::vector<SceneObject*> objects{&own.Object()};
        if (own.attachedBody_ && &own.attachedBody_->Object() != &own.Object())
            objects.push_back(&own.attachedBody_->Object());
        for (SceneObject* object : objects) {
            // Walks a copy of the component list, so a handler may add or remove components
            // without upsetting the loop, and the shared pointers keep each component alive
            // through its call.
            for (const auto& c : std::vector<std::shared_ptr<Component>>(object->Components())) {
                if (!live(&own) || !live(&other))
                    return;
                if (!c->IsActiveAndEnabled())
                    continue;
                if (trigger)
                    c->OnTriggerEnter2D(other);
                else
                    c->OnCollisionEnter2D(Collision2D{own, other});
            }
        }
    };
    auto began = std::move(recorder_->began);
    // A moved-from vector has no promised contents; clearing it makes sure the next step starts
    // with an empty list.
    recorder_->began.clear();
    for (const auto& contact : began) {
        Collider2D* a = contact.a.Get();
        Collider2D* b = contact.b.Get();
        if (!live(a) || !live(b))
            continue;
        deliver(*a, *b, contact.trigger);
        // The first delivery may have disabled either collider; the check inside deliver then
        // stops this one before any handler is called.
        deliver(*b, *a, contact.trigger);
    }
}

Collider2D* Physics2D::OverlapPoint(Vec2 point) const {
    class Query : public b2QueryCallback {
      public:
        explicit Query(b2Vec2 p) : p_(p) {}
        bool ReportFixture(b2Fixture* fixture) override {
            // The box query reports fixtures by their bounding boxes, so the exact shape is tested
            // here. Returning true keeps the query going, as a nearer collider may still come.
            if (!fixture->TestPoint(p_))
                return true;
            Collider2D& collider = ColliderOf(*fixture);
            const float z = collider.GetTransform().Position().z;
            // The first hit is taken whatever its z, so the starting value of nearestZ has no
            // effect; at equal z the collider reported first stays.
            if (!nearest || z < nearestZ) {
                nearest = &collider;
                nearestZ = z;
            }
            return true;
        }
        Collider2D* nearest = nullptr;

      private:
        b2Vec2 p_;
        float nearestZ = 0;
    };
    const b2Vec2 p{point.x, point.y};
    Query query(p);
    // A box of no size at the point is enough to find each fixture whose bounding box holds it.
    b2AABB box;
    box.lowerBound = p;
    box.upperBound = p;
    world_->QueryAABB(&query, box);
    return query.nearest;
}

}  // namespace engine
