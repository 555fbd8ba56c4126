/*
 * Turns pointer input into a value and tells listeners about it. Each frame's update decides
 * whether a press holds the slider, maps the pointer's x across the widget's screen rectangle to
 * the range, and passes the result through SetValue, which callers in code use too.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Slider::OnCreate() {
    GetRuntime().GetService<UiSystem>();
}

void Slider::SetValue(float value) {
    // The ends may be given in either order; std::clamp needs them sorted.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    if (wholeNumbers)
        value = std::round(value);
    if (value == value_)
        return;
    value_ = value;
    // Iterating over a copy lets a handler add listeners without invalidating the loop.
    const auto handlers = handlers_;
    for (const auto& handler : handlers) handler(value_);
}

float Slider::NormalizedValue() const {
    return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetDragging(bool dragging) {
    if (dragging == dragging_)
        return;
    dragging_ = dragging;
    const auto handlers = pressHandlers_;
    for (const auto& handler : handlers) handler(dragging_);
}

void Slider::OnUpdate() {
    const Input& input = GetRuntime().GetInput();
    if (input.PointerDown())
        SetDragging(interactable && GetRuntime().GetService<UiSystem>().ControlAt(
                                        input.PointerPosition()) == &Object());
    // Ends a drag whose release frame was never seen here.
    if (!input.PointerHeld() && !input.PointerUp())
        SetDragging(false);
    if (!dragging_)
        return;
    const Rect area = ScreenRectOf(Object());
    if (area.width > 0) {
        // With the area at x = 100 and 200 wide, a pointer at 150 gives t = 0.25, which is 2 in a
        // range of 0 to 8.
        const float t = std::clamp((input.PointerPosition().x - area.x) / area.width, 0.0f, 1.0f);
        SetValue(minValue + t * (maxValue - minValue));
    }
    // Comes after the value is set, so the release position still counts and press listeners hear
    // the end last.
    if (input.PointerUp())
        SetDragging(false);
}

}  // namespace engine
