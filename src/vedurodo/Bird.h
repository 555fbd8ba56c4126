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
    void OnStart() override;
    void OnUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  private:
    engine::Animator* anim_ = nullptr;
    engine::Rigidbody2D* rb2d_ = nullptr;
};

}  // namespace fairo
