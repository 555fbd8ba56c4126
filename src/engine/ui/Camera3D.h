// A perspective camera: it looks along its object's local +z axis with +y up, sees
// `fieldOfView` degrees from the bottom of its view to the top, and draws into the viewport
// rectangle (fractions of the screen). Viewport coordinates run from (0, 0) at the bottom-left
// to (1, 1) at the top-right of that rectangle. The main one is the one tagged "MainCamera".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Scene;

class Camera3D : public Component {
  public:
    float fieldOfView = 60;  // degrees, vertical
    float nearClip = 0.3f;   // world units in front of the camera
    float farClip = 200;
    Rect viewport{0, 0, 1, 1};
    Color backgroundColor = Color::Rgb(49, 77, 121);
    int depth = 0;  // cameras draw in rising depth order

    // The first active perspective camera tagged "MainCamera", or none.
    static Camera3D* Main(const Scene& scene);

    // The viewport in screen pixels.
    Rect PixelRect() const;
    // The view's width over its height.
    float Aspect() const;
    // A world point in the camera's frame: x right, y up, z the distance ahead.
    Vec3 WorldToView(Vec3 world) const;
    // The viewport position of a point given in the camera's frame, and its distance ahead as z
    // (a point behind the camera has a negative z and no meaningful x and y).
    Vec3 ViewToViewportPoint(Vec3 view) const;
    Vec3 WorldToViewportPoint(Vec3 world) const { return ViewToViewportPoint(WorldToView(world)); }
    // The screen pixel of a world point (origin bottom-left), and its distance ahead as z.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec2 ViewportToScreenPoint(Vec2 viewportPoint) const;
    Vec2 ScreenToViewportPoint(Vec2 screen) const;
};

}  // namespace engine
