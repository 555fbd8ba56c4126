/*
 * Projects points for a perspective camera in stages: world to the camera's frame, then to
 * viewport fractions, then to screen pixels. WorldToScreenPoint runs all the stages, while callers
 * that need to clip in between can take them one at a time. The distance ahead is carried along as
 * z, so that a caller can still tell a point in front from one behind.
 */
#include "engine/ui/Camera3D.h"

#include <cmath>

#include "engine/core/Runtime.h"

namespace engine {

Camera3D* Camera3D::Main(const Scene& scene) {
    for (SceneObject* o : scene.FindWithTag("MainCamera"))
        if (auto* camera = o->GetComponent<Camera3D>(); camera && camera->IsActiveAndEnabled())
            return camera;
    return nullptr;
}

Rect Camera3D::PixelRect() const {
    const Screen& screen = GetRuntime().GetScreen();
    const float w = static_cast<float>(screen.Width());
    const float h = static_cast<float>(screen.Height());
    return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float Camera3D::Aspect() const {
    const Rect pixels = PixelRect();
    // The aspect is a divisor in the projection, so a viewport without height counts as square
    // rather than as 0.
    return pixels.height > 0 ? pixels.width / pixels.height : 1;
}

Vec3 Camera3D::WorldToView(Vec3 world) const {
    const Transform& t = GetTransform();
    // The position is taken off before the rotation is undone; the other way round, the camera
    // would turn about the world's origin.
    return t.Rotation().Inverse().Rotate(world - t.Position());
}

Vec3 Camera3D::ViewToViewportPoint(Vec3 view) const {
    // Half the view's height at distance 1 is tan(fov / 2), and this is its inverse. At 60 degrees
    // it is about 1.732, so a point 1 up and 1.732 ahead gets y = 0.5 + 0.5 = 1, the top edge.
    const float focal = 1 / std::tan(fieldOfView * 0.5f * kDegToRad);
    // Only the divisor is nudged off zero; the z handed back stays the true one.
    const float z = view.z == 0 ? 1e-6f : view.z;
    return {0.5f + 0.5f * view.x * focal / (Aspect() * z), 0.5f + 0.5f * view.y * focal / z,
            view.z};
}

Vec3 Camera3D::WorldToScreenPoint(Vec3 world) const {
    const Vec3 v = WorldToViewportPoint(world);
    const Vec2 screen = ViewportToScreenPoint({v.x, v.y});
    return {screen.x, screen.y, v.z};
}

Vec2 Camera3D::ViewportToScreenPoint(Vec2 p) const {
    const Rect r = PixelRect();
    return {r.x + p.x * r.width, r.y + p.y * r.height};
}

Vec2 Camera3D::ScreenToViewportPoint(Vec2 screen) const {
    const Rect r = PixelRect();
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0,
            r.height > 0 ? (screen.y - r.y) / r.height : 0};
}

}  // namespace engine
