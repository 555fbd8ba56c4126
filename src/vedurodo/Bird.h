// The hero: held in place until the first tap starts the run, then falls under gravity, flies
// up on each tap on the play area, and dies on its first contact with anything solid. The top
// of the view holds it down (it is no obstacle), so it never flies out of sight.
#pragma once

#include <optional>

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
    // The body is made before the hero: it is held from the first physics step.
    void OnCreate() override;
    void OnUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  private:
    // Looked up when needed: a contact may arrive in the physics step before the first frame.
    engine::Animator* Anim() const;
    engine::Rigidbody2D* Body() const;
    void Flap();
    void LetGoOnceTheRunStarted();
    // Keeps the hero's top edge at or below the main camera's top edge.
    void KeepBelowViewTop();

    // The body's own gravity while the hero is held for the run to start (its gravity is off).
    std::optional<float> heldGravityScale_;
};

}  // namespace fairo
