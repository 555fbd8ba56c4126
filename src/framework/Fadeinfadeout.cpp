/*
 * Each frame picks a direction at the turning points, steps alpha and writes it to the picture,
 * leaving the other colour channels alone.
 */
#include "framework/Fadeinfadeout.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace framework {

void Fadeinfadeout::OnStart() {
    if (texture.Empty())
        if (auto* own = Object().GetComponent<engine::GuiTexture>())
            texture = engine::WeakRef(*own);
}

void Fadeinfadeout::OnUpdate() {
    // Turn at the ends first, then take this frame's step.
    if (alpha > 0.5f || alpha == 0) {
        fadeSpeed = 0.7f;
        fadeDir = alpha > 0.5f ? -1.0f : 1.0f;
    }
    // The clamp makes a falling step land on exactly 0, the value the turn test compares with.
    alpha =
        std::clamp(alpha + fadeDir * fadeSpeed * GetRuntime().GetClock().DeltaTime(), 0.0f, 1.0f);
    if (engine::GuiTexture* picture = texture.Get()) {
        engine::Color color = picture->GetColor();
        color.a = alpha;
        picture->SetColor(color);
    }
}

}  // namespace framework
