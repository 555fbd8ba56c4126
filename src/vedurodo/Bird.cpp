/*
 * Drives the hero through its physics body: presses become upward pushes, and contacts end the
 * flight. Each frame handles the press first, then releases the held gravity, then applies the
 * ceiling, so the tap that starts the run also frees the body in that same frame. After death the
 * frame work stops and physics alone moves the body.
 */
#include "vedurodo/Bird.h"

#include "engine/core/Runtime.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UiSystem.h"
#include "vedurodo/GameControl.h"

namespace fairo {

engine::Animator* Bird::Anim() const {
    return Object().GetComponent<engine::Animator>();
}

engine::Rigidbody2D* Bird::Body() const {
    return Object().GetComponent<engine::Rigidbody2D>();
}

void Bird::OnCreate() {
    engine::Rigidbody2D* body = Body();
    // Without a controller, or with the run already going, nothing is held and the body keeps its
    // gravity.
    if (!body || !GameControl::instance || GameControl::instance->runStarted)
        return;
    heldGravityScale_ = body->GravityScale();
    body->SetGravityScale(0);
    body->SetVelocity({0, 0});
}

void Bird::OnUpdate() {
    if (isDead)
        return;
    engine::Runtime& runtime = GetRuntime();
    // Presses on the controls (the quit button, the panels) are theirs, not a flap.
    if (runtime.GetInput().PointerDown() && !runtime.GetService<engine::UiSystem>().PressOnWidget())
        Flap();
    LetGoOnceTheRunStarted();
    KeepBelowViewTop();
}

void Bird::Flap() {
    if (GameControl* control = GameControl::instance; control && !control->runStarted)
        control->StartRun();
    if (engine::Animator* anim = Anim())
        anim->SetTrigger("Flap");
    if (engine::Rigidbody2D* body = Body()) {
        // A flap always gives the same lift, however fast the hero was falling.
        body->SetVelocity({0, 0});
        body->AddForce({0, upForce});
    }
}

void Bird::LetGoOnceTheRunStarted() {
    // The optional tells "nothing held" from a held scale of 0, and emptying it makes the release
    // happen once.
    if (!heldGravityScale_ || (GameControl::instance && !GameControl::instance->runStarted))
        return;
    if (engine::Rigidbody2D* body = Body())
        body->SetGravityScale(*heldGravityScale_);
    heldGravityScale_.reset();
}

void Bird::KeepBelowViewTop() {
    const engine::Camera* camera = engine::Camera::Main(GetScene());
    if (!camera)
        return;
    const auto* circle = Object().GetComponent<engine::CircleCollider2D>();
    // With the camera at y 1.25, a half height of 7 and a radius of 0.3, the centre may rise to
    // 7.95.
    const float top = camera->GetTransform().Position().y + camera->orthographicSize -
                      (circle ? circle->Radius() : 0.0f);
    engine::Transform& transform = GetTransform();
    const engine::Vec3 at = transform.Position();
    if (at.y <= top)
        return;
    transform.SetPosition({at.x, top, at.z});
    // Only upward speed is removed; a hero already falling keeps its speed.
    if (engine::Rigidbody2D* body = Body(); body && body->Velocity().y > 0)
        body->SetVelocity({body->Velocity().x, 0});
}

void Bird::OnCollisionEnter2D(const engine::Collision2D& /*collision*/) {
    if (engine::Rigidbody2D* body = Body())
        body->SetVelocity({0, 0});
    if (engine::Animator* anim = Anim())
        anim->SetTrigger("Die");
    // Tested before the flag is set, so the controller hears of one death however many contacts
    // follow.
    if (!isDead && GameControl::instance)
        GameControl::instance->BirdDied();
    isDead = true;
}

}  // namespace fairo
