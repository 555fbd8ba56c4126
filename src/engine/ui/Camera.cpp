/*
 * Picks the main orthographic camera and converts points between world units and screen pixels.
 * PixelRect reads the screen size anew on each call and nothing is cached, so results follow a
 * resized window. Aspect builds on it, HorizontalExtent on Aspect, and the two point conversions
 * on all three, each undoing the other.
 */
#include "engine/ui/Camera.h"

#include "engine/core/Runtime.h"

namespace engine {

Camera* Camera::Main(const Scene& scene) {
    // A tagged object without this component, or with an inactive one, is passed over and the
    // search goes on.
    for (SceneObject* o : scene.FindWithTag("MainCamera"))
        if (auto* camera = o->GetComponent<Camera>(); camera && camera->IsActiveAndEnabled())
            return camera;
    return nullptr;
}

Rect Camera::PixelRect() const {
    const Screen& screen = GetRuntime().GetScreen();
    const float w = static_cast<float>(screen.Width());
    const float h = static_cast<float>(screen.Height());
    // A viewport of {0.5, 0, 0.5, 1} on an 800 by 600 screen gives {400, 0, 400, 600}.
    return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float Camera::Aspect() const {
    if (aspect > 0)
        return aspect;
    const Rect pixels = PixelRect();
    // A viewport without height gives 0, which makes the horizontal extent 0 too; the conversions
    // below test for that before they divide.
    return pixels.height > 0 ? pixels.width / pixels.height : 0;
}

float Camera::HorizontalExtent() const {
    return orthographicSize * Aspect();
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    const Rect pixels = PixelRect();
    const Vec3 centre = GetTransform().Position();
    const float halfWidth = HorizontalExtent();
    // On a 1000 by 500 viewport with size 5 the half width is 10, so both axes get 50 pixels a
    // unit, and a point 2 units right of the camera lands at x = 500 + 100 = 600.
    const Vec2 unitsToPixels{halfWidth > 0 ? pixels.width / (2 * halfWidth) : 0,
                             pixels.height / (2 * orthographicSize)};
    return {pixels.x + pixels.width * 0.5f + (world.x - centre.x) * unitsToPixels.x,
            pixels.y + pixels.height * 0.5f + (world.y - centre.y) * unitsToPixels.y};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const Rect pixels = PixelRect();
    const Vec3 centre = GetTransform().Position();
    const Vec2 pixelsToUnits{pixels.width > 0 ? 2 * HorizontalExtent() / pixels.width : 0,
                             (2 * orthographicSize) / pixels.height};
    return {centre.x + (screen.x - pixels.x - pixels.width * 0.5f) * pixelsToUnits.x,
            centre.y + (screen.y - pixels.y - pixels.height * 0.5f) * pixelsToUnits.y, centre.z};
}

}  // namespace engine
