#include "zador/LoadingScreen.h"

#include <algorithm>

#include "engine/ui/GuiTexture.h"

namespace fairo {

void LoadingScreen::OnStart() {
    if (const engine::GuiTexture* indicator = Indicator.Get())
        fullWidth_ = indicator->PixelRect().width;
}

void LoadingScreen::OnUpdate() {
    if (fillAmount == 0 || fillAmount == 1)
        rotationDelta = -rotationDelta;
    value = rotationDelta * Speed;
    // Kept inside 0 ... 1, as a fill amount is, so that the ends are met exactly.
    fillAmount = std::clamp(fillAmount - value, 0.0f, 1.0f);
    if (engine::GuiTexture* indicator = Indicator.Get()) {
        engine::Rect r = indicator->PixelRect();
        r.width = fullWidth_ * fillAmount;
        indicator->SetPixelRect(r);
    }
}

}  // namespace fairo
