// 2D physics of one runtime, on Box2D: the world, its gravity and the fixed step. Rigid bodies
// and colliders register themselves while they are live. Each fixed step attaches colliders to
// their bodies, pushes poses that game code gave the transforms to the bodies, steps the world,
// writes the simulated poses back to the transforms and then delivers the contacts that began
// in the step to the components of both objects (never from inside Box2D's callbacks, so the
// handlers may create, move and destroy bodies freely).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Service.h"
#include "engine/physics/FixedStepper.h"

class b2World;

namespace engine {

class Collider2D;
class Rigidbody2D;
class Runtime;

class Physics2D : public Service {
  public:
    // Seconds simulated by one step. Steps are taken from the scaled frame time, so a time
    // scale of 0 pauses physics and 0.5 runs it at half speed.
    static constexpr float kFixedStep = 1.0f / 50.0f;
    // A frame owing more steps than this drops the rest, so that one stall does not make the
    // following frames slower still.
    static constexpr int kMaxStepsPerFrame = 8;

    explicit Physics2D(Runtime& runtime);
    ~Physics2D() override;

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);
    // Fixed steps taken so far.
    long StepCount() const { return stepCount_; }

    void BeforeUpdate() override;

    // What a ray along the view axis through `point` hits first: of the colliders whose shape
    // holds the point (as attached at the last step), the one whose object is nearest the
    // viewer (lowest z). None when no shape holds it.
    Collider2D* OverlapPoint(Vec2 point) const;

  private:
    friend class Rigidbody2D;
    friend class Collider2D;
    class ContactRecorder;

    b2World& World() { return *world_; }
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);

    void StepOnce();
    void DeliverContacts();

    Runtime& runtime_;
    std::unique_ptr<ContactRecorder> recorder_;  // outlives the world that points to it
    std::unique_ptr<b2World> world_;
    // Live components, in registration order; they remove themselves when they stop being live.
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    FixedStepper stepper_;
    long stepCount_ = 0;
};

}  // namespace engine
