#include "engine/ui/Camera.h"

#include "engine/core/Runtime.h"

namespace engine {

Camera* Camera::Main(const Scene& scene) {
    for (SceneObject* o : scene.FindWithTag("MainCamera"))
        if (auto* camera = o->GetComponent<Camera>(); camera && camera->IsActiveAndEnabled())
            return camera;
    return nullptr;
}

Rect Camera::PixelRect() const {
    const Screen& screen = GetRuntime().GetScreen();
    const float w = static_cast<float>(screen.Width());
    const float h = static_cast<float>(screen.Height());
    return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float Camera::HorizontalExtent() const {
    const Rect pixels = PixelRect();
    return pixels.height > 0 ? orthographicSize * pixels.width / pixels.height : 0;
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    const Rect pixels = PixelRect();
    const Vec3 centre = GetTransform().Position();
    const float unitsToPixels = pixels.height / (2 * orthographicSize);
    return {pixels.x + pixels.width * 0.5f + (world.x - centre.x) * unitsToPixels,
            pixels.y + pixels.height * 0.5f + (world.y - centre.y) * unitsToPixels};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const Rect pixels = PixelRect();
    const Vec3 centre = GetTransform().Position();
    const float pixelsToUnits = (2 * orthographicSize) / pixels.height;
    return {centre.x + (screen.x - pixels.x - pixels.width * 0.5f) * pixelsToUnits,
            centre.y + (screen.y - pixels.y - pixels.height * 0.5f) * pixelsToUnits, centre.z};
}

}  // namespace engine
