// Where a widget sits on screen: anchors as fractions of the parent widget's rectangle (or of
// the screen, for a widget with no widget above it) plus offsets in reference pixels. Offsets
// are scaled by the UI scale, so a layout authored for 540 x 960 (and for 960 x 540 in
// landscape) stays in proportion and whole at other window sizes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

class UiRect : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 offsetMin;  // bottom-left corner relative to the anchors' bottom left
    Vec2 offsetMax;  // top-right corner relative to the anchors' top right

    // Anchored at one point of the parent with a fixed size, its centre `offset` away.
    void Place(Vec2 anchor, Vec2 size, Vec2 offset = {});
    // Anchored to a band of the parent, inset by `margin` reference pixels on every side.
    void Stretch(Vec2 min, Vec2 max, float margin = 0);

    // The rectangle in screen pixels, origin bottom left.
    Rect ScreenRect() const;
};

// The screen rectangle of an object's widget; an object without a UiRect covers its parent's.
Rect ScreenRectOf(const SceneObject& object);
// The factor between reference pixels and screen pixels at the current screen size: the largest
// at which the 540 x 960 reference screen (960 x 540 on a landscape screen) fits inside it.
float UiScale(int screenWidth, int screenHeight);

inline constexpr float kReferenceWidth = 540;
inline constexpr float kReferenceHeight = 960;

}  // namespace engine
