#include "vedurodo/ScrollingObject.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "vedurodo/GameControl.h"

namespace fairo {

void ScrollingObject::OnStart() {
    rb2d_ = Object().GetComponent<engine::Rigidbody2D>();
    // Made after the run started (or the controller started it before this one's first frame).
    if (GameControl::instance && GameControl::instance->runStarted)
        StartScrolling();
}

void ScrollingObject::StartScrolling() {
    rb2d_ = Object().GetComponent<engine::Rigidbody2D>();
    if (rb2d_ && GameControl::instance)
        rb2d_->SetVelocity({GameControl::instance->scrollSpeed, 0});
}

void ScrollingObject::OnUpdate() {
    if (rb2d_ && GameControl::instance && GameControl::instance->gameOver)
        rb2d_->SetVelocity({0, 0});
}

}  // namespace fairo
