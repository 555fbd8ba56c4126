/*
 * Shows a sign while the HTTP client's awaited count is above zero, and pulses its plate
 * meanwhile. AddBusyIndicator builds the layer and the hidden sign, then hands the component
 * references to both sign and plate; OnUpdate does the switching. The component sits on the layer,
 * so hiding the sign leaves the component's own object active.
 */
#include "engine/net/BusyIndicator.h"

#include <cmath>
#include <numbers>

#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/DrawnOnTop.h"
#include "engine/ui/Image.h"
#include "engine/ui/WidgetBuilders.h"

namespace engine {

namespace {

constexpr Color kPlate = Color::Rgb(0x1E, 0x24, 0x2B, 220);
constexpr double kPulseSeconds = 1.2;

}  // namespace

void BusyIndicator::OnUpdate() {
    SceneObject* shown = sign.Get();
    if (!shown)
        return;
    const bool waiting = GetRuntime().GetService<HttpClient>().Awaited() > 0;
    if (shown->ActiveSelf() != waiting)
        shown->SetActive(waiting);
    if (Image* image = plate.Get(); image && waiting) {
        // Unscaled: a paused game still shows that it waits.
        const double phase = GetRuntime().GetClock().UnscaledTime() / kPulseSeconds;
        // The wave runs from 0 to 1, so the alpha stays between 70% and 100% of the plate's own:
        // full at 0.3 s into a pulse, lowest at 0.9 s.
        const double wave = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * phase);
        image->color.a = kPlate.a * static_cast<float>(0.7 + 0.3 * wave);
    }
}

namespace widgets {

SceneObject& AddBusyIndicator(Scene& scene) {
    SceneObject& layer = Fill(scene, "BusyIndicator");
    layer.AddComponent<DrawnOnTop>();
    SceneObject& sign = Panel(scene,
                              {.name = "Busy",
                               .parent = &layer,
                               .anchor = {0.5f, 1},
                               .size = {200, 40},
                               .offset = {0, -44}},
                              {.color = kPlate, .cornerRadius = 20});
    Image& plate = *sign.GetComponent<Image>();
    plate.raycastTarget = false;
    Text(sign, {.text = "Waiting for the server", .fontSize = 17, .color = Color::White()});
    // Hidden until an update finds something awaited.
    sign.SetActive(false);
    auto& indicator = layer.AddComponent<BusyIndicator>();
    indicator.sign = sign.Handle();
    indicator.plate = WeakRef(plate);
    return layer;
}

}  // namespace widgets

}  // namespace engine
