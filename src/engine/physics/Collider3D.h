// The shape of a 3D body, or, with the trigger flag, a volume that reports what enters it
// without pushing anything. A collider is part of the live Rigidbody3D on its own object; a
// trigger, or a collider on an object without a body, stands alone where its transform puts it
// (and follows it). The shape takes the object's world scale; it is rebuilt at the next physics
// step after it changed or its object was scaled.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Pose3D.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Rigidbody3D;

class Collider3D : public Component {
  public:
    Collider3D();
    ~Collider3D() override;

    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    // The shape's centre in the object's own frame (before its scale).
    Vec3 Center() const { return center_; }
    void SetCenter(Vec3 center);
    // The body the collider is part of; none while it stands alone or is not yet attached.
    Rigidbody3D* AttachedRigidbody() const { return attachedBody_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // The shape changed: rebuild it at the next step.
    void MarkChanged() { changed_ = true; }

  private:
    friend class Physics3D;
    friend class Rigidbody3D;

    // The shape at the object's world scale `scale`, centred on the origin.
    virtual std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const = 0;

    Rigidbody3D* FindBody() const;
    // Builds the shape and joins the body, or stands alone; nothing when all is in place.
    void Attach();
    void Detach();
    void PushOwnObjectIfMoved();

    bool trigger_ = false;
    Vec3 center_;
    bool changed_ = false;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> own_;  // the object of a collider standing alone
    Rigidbody3D* attachedBody_ = nullptr;
    Vec3 builtScale_;
    Pose3D ownSynced_;
};

}  // namespace engine
