// 3D physics of one runtime, on Bullet: the world, its gravity and the fixed step. Rigid bodies
// and colliders register themselves while they are live. Each fixed step attaches colliders,
// pushes poses that game code gave the transforms to the bodies and volumes, steps the world,
// writes the simulated poses back to the transforms and then delivers the contacts and trigger
// overlaps that began in the step to the components of both objects (after the step, so that
// the handlers may create, move and destroy bodies freely).
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Service.h"
#include "engine/physics/FixedStepper.h"

class btDiscreteDynamicsWorld;

namespace engine {

class Collider3D;
class Rigidbody3D;
class Runtime;

class Physics3D : public Service {
  public:
    // Seconds simulated by one step: one frame of a 60 Hz display. Steps are taken from the
    // scaled frame time, so a time scale of 0 pauses physics and 2 runs it twice as fast.
    static constexpr float kFixedStep = 1.0f / 60.0f;
    // A frame owing more steps than this drops the rest, so that one stall does not make the
    // following frames slower still.
    static constexpr int kMaxStepsPerFrame = 8;

    explicit Physics3D(Runtime& runtime);
    ~Physics3D() override;

    Vec3 Gravity() const;
    void SetGravity(Vec3 gravity);
    // Fixed steps taken so far.
    long StepCount() const { return stepCount_; }

    void BeforeUpdate() override;

  private:
    friend class Rigidbody3D;
    friend class Collider3D;
    struct Bullet;
    using Pair = std::pair<const Collider3D*, const Collider3D*>;

    btDiscreteDynamicsWorld& World();
    void Add(Rigidbody3D& body);
    void Remove(Rigidbody3D& body);
    void Add(Collider3D& collider);
    void Remove(Collider3D& collider);

    void StepOnce();
    void DeliverContacts();

    Runtime& runtime_;
    std::unique_ptr<Bullet> bullet_;
    // Live components, in registration order; they remove themselves when they stop being live.
    std::vector<Rigidbody3D*> bodies_;
    std::vector<Collider3D*> colliders_;
    // Pairs that touched at the end of the last step: a pair is new when it was not among them.
    std::vector<Pair> touching_;
    FixedStepper stepper_;
    long stepCount_ = 0;
};

}  // namespace engine
