// The shape of a 2D body, or, with the trigger flag, a volume that reports what enters it
// without pushing anything. A collider belongs to the nearest live Rigidbody2D on its object or
// its ancestors; without one it is static where its transform puts it. Its place on the body is
// taken when it attaches (at the next physics step after it became live or changed).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/BodySync.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
  public:
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    // The shape's centre in the object's own frame.
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    // The body the collider is part of; none while it stands alone or is not yet attached.
    Rigidbody2D* AttachedRigidbody() const { return attachedBody_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // The shape changed: rebuild it at the next step.
    void MarkChanged() { changed_ = true; }

  private:
    friend class Physics2D;

    // Adds the shape to `body` with its centre and angle given in the body's frame.
    virtual b2Fixture* CreateFixture(b2Body& body, const b2FixtureDef& def, Vec2 center,
                                     float radians) const = 0;

    Rigidbody2D* FindBody() const;
    // Moves the shape to the body it belongs to now, or rebuilds it after a change.
    void Attach();
    void Detach();
    // The body went away, and its fixtures with it.
    void ForgetBody();
    void PushOwnBodyIfMoved();

    bool trigger_ = false;
    Vec2 offset_;
    bool changed_ = false;
    b2Fixture* fixture_ = nullptr;
    Rigidbody2D* attachedBody_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider standing alone
    Pose2D ownSynced_;
};

}  // namespace engine
