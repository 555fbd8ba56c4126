/*
 * Sizes and colours the wind text once at start, then draws winds: every few seconds in crazy
 * mode, otherwise when createNewWind is called. A draw leaves its signed speed in
 * currentWindSpeed; the text and log get its magnitude, the arrow its side. Text and arrow are
 * weak references, so a wind is still drawn when either is gone.
 */
#include "zador/WindManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/ui/GuiText.h"
#include "zador/DataHandler.h"

namespace fairo {

namespace {

// In hundredths: a product such as 124.00001 would otherwise be lifted to 125 and show 1.24 as
// 1.25.
constexpr float kHundredthSlack = 1e-3f;

}  // namespace

float WindManager::RoundedUp(float speed) {
    // A speed already on a hundredth stays there, whatever float rounding adds to it.
    return std::ceil(speed * 100 - kHundredthSlack) / 100;
}

std::string WindManager::Shown(float value) {
    char text[32];
    // to_chars writes no terminating zero, so the string is built from the two pointers.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

bool WindManager::PlaceColour(int place, engine::Color& colour) {
    // The designers' 8-bit values over 225, not 255; channels above 1 show as full.
    constexpr float kScale = 225;
    constexpr int kPlaces[4][3] = {{42, 46, 48}, {3, 131, 252}, {240, 63, 8}, {225, 225, 225}};
    // An unknown place leaves the caller's colour as it was.
    if (place < 0 || place > 3)
        return false;
    const int* c = kPlaces[place];
    colour = {c[0] / kScale, c[1] / kScale, c[2] / kScale, 1};
    return true;
}

void WindManager::OnStart() {
    engine::Runtime& runtime = GetRuntime();
    if (engine::GuiText* text = mCurrentSpeedText.Get()) {
        const engine::Screen& screen = runtime.GetScreen();
        // The smaller ratio wins, so the line fits both ways: 540 x 960 gives 1.25 twice, and size
        // 30 becomes 37, the fraction dropped.
        const float scale = std::min(static_cast<float>(screen.Height()) / kReferenceHeight,
                                     static_cast<float>(screen.Width()) / kReferenceWidth);
        text->fontSize = static_cast<int>(scale * mAuthoredFontSize);
        if (!PlaceColour(DataHandler::GetCurrentGameMode(runtime), text->GetMaterial().color))
            runtime.GetLog().Info("No Alterations Made");
    }
    if (DataHandler::IsCrazyMode(runtime) == 1)
        InvokeRepeating("createNewWind", kCrazyFirstWind, kCrazyWindInterval,
                        [this] { createNewWind(); });
}

void WindManager::createNewWind() {
    engine::Random& random = GetRuntime().GetRandom();
    const float sign = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
    // Side and magnitude are drawn apart, which keeps winds near zero out: the default bounds give
    // 0.2 to 1.2 on either side.
    const float magnitude = random.Range(windMinSpeed, windMaxSpeed);
    currentWindSpeed = RoundedUp(sign * magnitude);
    const std::string shown = Shown(std::fabs(currentWindSpeed));
    if (engine::GuiText* text = mCurrentSpeedText.Get())
        text->text = "Wind: " + shown;
    GetRuntime().GetLog().Info("wind = " + shown);
    if (engine::SceneObject* arrow = mArrowPointer.Get())
        arrow->GetTransform().SetLocalEulerAngles({0, sign > 0 ? 180.0f : 0.0f, 0});
}

}  // namespace fairo
