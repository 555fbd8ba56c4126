// An orthographic camera: it looks down the z axis at its object's x and y and shows a view
// `orthographicSize` world units high from its centre to its top edge, drawn into the viewport
// rectangle (fractions of the screen). The main camera is the one tagged "MainCamera".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Scene;

class Camera : public Component {
  public:
    float orthographicSize = 5;
    Rect viewport{0, 0, 1, 1};
    Color backgroundColor = Color::Rgb(49, 77, 121);
    int depth = 0;  // cameras draw in rising depth order
    // The view's width over its height; 0: the viewport's own, so that nothing is stretched.
    float aspect = 0;

    // The first active camera tagged "MainCamera", or none.
    static Camera* Main(const Scene& scene);

    // The viewport in screen pixels.
    Rect PixelRect() const;
    // The view's width over its height: `aspect`, or the viewport's shape.
    float Aspect() const;
    // Half the view's width in world units: the orthographic size times the aspect ratio.
    float HorizontalExtent() const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    // The world point under a screen pixel, at the camera's own depth.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
};

}  // namespace engine
