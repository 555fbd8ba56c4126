#include "engine/ui/GuiPlacement.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Camera.h"

namespace engine {

Rect PlaceInViewport(const SceneObject& object, Rect inset, Vec2 viewportSize) {
    const Transform& transform = object.GetTransform();
    const Vec3 anchor = transform.Position();
    const Vec3 scale = transform.LossyScale();
    return {anchor.x * viewportSize.x + inset.x * scale.x,
            anchor.y * viewportSize.y + inset.y * scale.y, inset.width * scale.x,
            inset.height * scale.y};
}

Rect GuiViewport(const SceneObject& object) {
    if (const Camera* camera = Camera::Main(object.GetScene()))
        return camera->PixelRect();
    const Screen& screen = object.GetRuntime().GetScreen();
    return {0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

Vec2 ViewportSize(const Camera& camera) {
    const Rect pixels = camera.PixelRect();
    return {pixels.width, pixels.height};
}

}  // namespace engine
