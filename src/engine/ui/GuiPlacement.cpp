/*
 * Turns the viewport fractions and pixel insets of screen-space elements into pixel rectangles and
 * points. GuiViewport chooses the area, the element places itself relative to that area's corner,
 * and GuiScreenRect and GuiScreenPoint then add the corner to reach screen pixels.
 */
#include "engine/ui/GuiPlacement.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Camera.h"
#include "engine/ui/GuiText.h"
#include "engine/ui/GuiTexture.h"

namespace engine {

Rect PlaceInViewport(const SceneObject& object, Rect inset, Vec2 viewportSize) {
    const Transform& transform = object.GetTransform();
    const Vec3 anchor = transform.Position();
    const Vec3 scale = transform.LossyScale();
    // The scale acts on the inset's offset as well as its size, so growth is about the anchor.
    // With anchor 0.5 in a viewport 800 wide, inset x -50, width 100 and scale 2, x is 400 - 100 =
    // 300 and the width 200, still centred on 400.
    return {anchor.x * viewportSize.x + inset.x * scale.x,
            anchor.y * viewportSize.y + inset.y * scale.y, inset.width * scale.x,
            inset.height * scale.y};
}

Rect GuiViewport(const SceneObject& object) {
    // Only an orthographic main camera counts here; a scene with just a perspective one gets the
    // whole screen.
    if (const Camera* camera = Camera::Main(object.GetScene()))
        return camera->PixelRect();
    const Screen& screen = object.GetRuntime().GetScreen();
    return {0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

Rect GuiScreenRect(const GuiTexture& picture) {
    const Rect viewport = GuiViewport(picture.Object());
    Rect placed = picture.RectInViewport({viewport.width, viewport.height});
    placed.x += viewport.x;
    placed.y += viewport.y;
    return placed;
}

Vec2 GuiScreenPoint(const GuiText& text) {
    const Rect viewport = GuiViewport(text.Object());
    return text.PointInViewport({viewport.width, viewport.height}) + Vec2{viewport.x, viewport.y};
}

Vec2 ViewportSize(const Camera& camera) {
    const Rect pixels = camera.PixelRect();
    return {pixels.width, pixels.height};
}

}  // namespace engine
