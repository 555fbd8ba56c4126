#include "vedurodo/Bird.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Animator.h"
#include "engine/ui/UiSystem.h"
#include "vedurodo/GameControl.h"

namespace fairo {

void Bird::OnStart() {
    anim_ = Object().GetComponent<engine::Animator>();
    rb2d_ = Object().GetComponent<engine::Rigidbody2D>();
}

void Bird::OnUpdate() {
    if (isDead)
        return;
    engine::Runtime& runtime = GetRuntime();
    // Presses on the controls (the quit button, the panels) are theirs, not a flap.
    if (!runtime.GetInput().PointerDown() || runtime.GetService<engine::UiSystem>().PressOnWidget())
        return;
    if (anim_)
        anim_->SetTrigger("Flap");
    if (rb2d_) {
        // A flap always gives the same lift, however fast the hero was falling.
        rb2d_->SetVelocity({0, 0});
        rb2d_->AddForce({0, upForce});
    }
}

void Bird::OnCollisionEnter2D(const engine::Collision2D& /*collision*/) {
    if (rb2d_)
        rb2d_->SetVelocity({0, 0});
    if (anim_)
        anim_->SetTrigger("Die");
    if (!isDead && GameControl::instance)
        GameControl::instance->BirdDied();
    isDead = true;
}

}  // namespace fairo
