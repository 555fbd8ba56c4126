// A 3D rigid body on its scene object. Dynamic bodies fall and collide, and the simulation moves
// their objects; kinematic bodies follow their transforms and push dynamic ones aside; static
// bodies stay where their transforms put them. The body's shape is made of the (non-trigger)
// colliders on its own object.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Pose3D.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

enum class BodyType3D { Dynamic, Kinematic, Static };

class Rigidbody3D : public Component {
  public:
    explicit Rigidbody3D(BodyType3D type = BodyType3D::Dynamic);
    ~Rigidbody3D() override;

    BodyType3D BodyType() const { return type_; }
    void SetBodyType(BodyType3D type);
    bool IsKinematic() const { return type_ == BodyType3D::Kinematic; }
    // Units a second.
    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    float Mass() const { return mass_; }
    void SetMass(float mass);
    // The share of its velocity a body loses in a second moving freely (0: none).
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // An ordinary force: it acts during the next physics step only, so the velocity changes by
    // force / mass × step (dynamic bodies only).
    void AddForce(Vec3 force);
    // Changes the velocity at once, whatever the mass.
    void AddVelocity(Vec3 change);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Physics3D;
    friend class Collider3D;

    // Re-adds the body to the world as its type wants it (Bullet files bodies by type).
    void ApplyType();
    // Brings the body's mass, drag, gravity and rotation lock in line with the fields.
    void ApplyMotionSettings();
    void PushTransformIfMoved();
    void WriteBackTransform();

    std::unique_ptr<btCompoundShape> shape_;
    std::unique_ptr<btRigidBody> body_;  // in the world while the component is live
    BodyType3D type_;
    Vec3 velocity_;  // kept while there is no body
    float mass_ = 1;
    float drag_ = 0;
    bool useGravity_ = true;
    bool freezeRotation_ = false;
    Pose3D synced_;
};

}  // namespace engine
