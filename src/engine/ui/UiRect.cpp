/*
 * Turns anchors and offsets into rectangles in screen pixels. ScreenRect asks ScreenRectOf for the
 * parent's rectangle, and that calls back into ScreenRect, climbing until no parent is left and
 * the screen itself is the outer rectangle. Nothing is cached, so a moved parent or a resized
 * window shows in the next call.
 */
#include "engine/ui/UiRect.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

// A 1080 x 1920 window gives 2; a 1920 x 960 one gives the smaller of 2 and 1.78. A square window
// counts as portrait.
float UiScale(int screenWidth, int screenHeight) {
    // The reference screen of the window's orientation fits whole: a layout authored for it
    // is never cut off, and the window's longer side gives room to spare.
    const bool portrait = screenHeight >= screenWidth;
    const float width = portrait ? kReferenceWidth : kReferenceHeight;
    const float height = portrait ? kReferenceHeight : kReferenceWidth;
    return std::min(screenWidth / width, screenHeight / height);
}

void UiRect::Place(Vec2 anchor, Vec2 size, Vec2 offset) {
    anchorMin = anchorMax = anchor;
    // With both anchors on one point the parent's size cannot stretch the widget: size 100 x 40 at
    // offset (0, 10) gives corners (-50, -10) and (50, 30).
    offsetMin = offset - size * 0.5f;
    offsetMax = offset + size * 0.5f;
}

void UiRect::Stretch(Vec2 min, Vec2 max, float margin) {
    anchorMin = min;
    anchorMax = max;
    offsetMin = {margin, margin};
    offsetMax = {-margin, -margin};
}

Rect UiRect::ScreenRect() const {
    const SceneObject* parent = Object().Parent();
    Screen& screen = GetRuntime().GetScreen();
    const Rect outer = parent ? ScreenRectOf(*parent)
                              : Rect{0, 0, static_cast<float>(screen.Width()),
                                     static_cast<float>(screen.Height())};
    const float scale = UiScale(screen.Width(), screen.Height());
    // The outer rectangle is already in screen pixels, so only the offsets are scaled: width 1080,
    // anchor 0.5, offset -50 and scale 2 put the left edge at 540 - 100 = 440.
    const float left = outer.x + outer.width * anchorMin.x + offsetMin.x * scale;
    const float bottom = outer.y + outer.height * anchorMin.y + offsetMin.y * scale;
    const float right = outer.x + outer.width * anchorMax.x + offsetMax.x * scale;
    const float top = outer.y + outer.height * anchorMax.y + offsetMax.y * scale;
    return {left, bottom, right - left, top - bottom};
}

Rect ScreenRectOf(const SceneObject& object) {
    if (const auto* rect = object.GetComponent<UiRect>())
        return rect->ScreenRect();
    if (const SceneObject* parent = object.Parent())
        return ScreenRectOf(*parent);
    const Screen& screen = object.GetRuntime().GetScreen();
    return {0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

}  // namespace engine
