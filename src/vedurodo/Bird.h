// The hero: falls under gravity, flies up on each tap on the play area, and dies on its first
// contact with anything solid.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Animator;
class Rigidbody2D;
}  // namespace engine

namespace fairo {

class Bird : public engine::Component {
  public:
    // The force of one flap, acting for one physics step.
    float upForce = 200;
    bool isDead = false;

  protected:
    void OnUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  private:
    // Looked up when needed: a contact may arrive in the physics step before the first frame.
    engine::Animator* Anim() const;
    engine::Rigidbody2D* Body() const;
};

}  // namespace fairo
