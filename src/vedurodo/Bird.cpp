#include "vedurodo/Bird.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Animator.h"
#include "engine/ui/UiSystem.h"
#include "vedurodo/GameControl.h"

namespace fairo {

engine::Animator* Bird::Anim() const {
    return Object().GetComponent<engine::Animator>();
}

engine::Rigidbody2D* Bird::Body() const {
    return Object().GetComponent<engine::Rigidbody2D>();
}

void Bird::OnUpdate() {
    if (isDead)
        return;
    engine::Runtime& runtime = GetRuntime();
    // Presses on the controls (the quit button, the panels) are theirs, not a flap.
    if (!runtime.GetInput().PointerDown() || runtime.GetService<engine::UiSystem>().PressOnWidget())
        return;
    if (engine::Animator* anim = Anim())
        anim->SetTrigger("Flap");
    if (engine::Rigidbody2D* body = Body()) {
        // A flap always gives the same lift, however fast the hero was falling.
        body->SetVelocity({0, 0});
        body->AddForce({0, upForce});
    }
}

void Bird::OnCollisionEnter2D(const engine::Collision2D& /*collision*/) {
    if (engine::Rigidbody2D* body = Body())
        body->SetVelocity({0, 0});
    if (engine::Animator* anim = Anim())
        anim->SetTrigger("Die");
    if (!isDead && GameControl::instance)
        GameControl::instance->BirdDied();
    isDead = true;
}

}  // namespace fairo
