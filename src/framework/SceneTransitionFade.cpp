/*
 * Draws a picture over the viewport whose opacity follows a cover value between 0 and 1. Starting
 * the entry or exit only picks a phase; the updates then move the cover by the frame time, redraw,
 * and call the matching completion when the end is reached. Create must run before either, as it
 * stores the duration and completions and adds the picture if the object has none.
 */
#include "framework/SceneTransitionFade.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/GuiPlacement.h"
#include "engine/ui/GuiTexture.h"

namespace framework {

void SceneTransitionFade::create(SceneTransitionCompletedDelegate entryCompleted,
                                 SceneTransitionCompletedDelegate exitCompleted, float duration) {
    SceneTransition::create(std::move(entryCompleted), std::move(exitCompleted), duration);
    if (!Object().GetComponent<engine::GuiTexture>())
        Object().AddComponent<engine::GuiTexture>();
    show();
}

void SceneTransitionFade::start(Phase phase) {
    phase_ = phase;
    // No time to fade in: the phase ends at once.
    if (duration_ <= 0)
        OnUpdate();
}

void SceneTransitionFade::OnUpdate() {
    if (phase_ == Phase::Idle)
        return;
    const float half = duration_ / 2;
    // With a duration of 1 second, a frame of 0.05 seconds moves the cover by 0.1. Without a
    // duration the step is 1, which finishes the phase in one update and avoids a division by
    // zero.
    const float step = half > 0 ? GetRuntime().GetClock().DeltaTime() / half : 1;
    if (phase_ == Phase::Covering) {
        cover_ = std::min(1.0f, cover_ + step);
        show();
        if (cover_ >= 1) {
            // Idle before the call, so a completion that starts the exit straight away does not
            // have its new phase overwritten.
            phase_ = Phase::Idle;
            if (_sceneTransitionEntryCompleted)
                _sceneTransitionEntryCompleted();
        }
    } else {
        cover_ = std::max(0.0f, cover_ - step);
        show();
        if (cover_ <= 0) {
            phase_ = Phase::Idle;
            if (_sceneTransitionExitCompleted)
                _sceneTransitionExitCompleted();
        }
    }
}

void SceneTransitionFade::show() {
    // The whole viewport the screens are shown in.
    auto* picture = Object().GetComponent<engine::GuiTexture>();
    if (!picture)
        return;
    const engine::Rect viewport = engine::GuiViewport(Object());
    Object().GetTransform().SetPosition({});
    picture->SetPixelRect({0, 0, viewport.width, viewport.height});
    engine::Color color = kCover;
    color.a = cover_;
    picture->SetColor(color);
}

}  // namespace framework
