// A 2D rigid body on its scene object. Dynamic bodies fall and collide, and the simulation
// moves their objects; kinematic bodies move only by their velocity or by their transform and
// push dynamic ones aside; static bodies stay where their transform puts them. Colliders on the
// object and on its descendants (down to the next body) are the body's shape.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/BodySync.h"

class b2Body;

namespace engine {

enum class BodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
  public:
    explicit Rigidbody2D(BodyType2D type = BodyType2D::Dynamic) : type_(type) {}

    BodyType2D BodyType() const { return type_; }
    void SetBodyType(BodyType2D type);
    // Units a second.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // The whole body's mass, however large its colliders are (dynamic bodies only).
    float Mass() const { return mass_; }
    void SetMass(float mass);
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // Acts during the next physics step only: the velocity changes by force / mass × step.
    void AddForce(Vec2 force);
    // Changes the velocity at once by impulse / mass.
    void AddImpulse(Vec2 impulse);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Physics2D;
    friend class Collider2D;

    void ApplyMass();
    void PushTransformIfMoved();
    void WriteBackTransform();

    b2Body* body_ = nullptr;  // owned by the world while the component is live
    BodyType2D type_;
    Vec2 velocity_;  // kept while there is no body
    float gravityScale_ = 1;
    float mass_ = 1;
    bool freezeRotation_ = false;
    Pose2D synced_;
};

}  // namespace engine
