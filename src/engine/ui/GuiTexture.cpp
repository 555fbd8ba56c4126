/*
 * Places a picture through PlaceInViewport and tests points against that same rectangle, so what
 * is touched matches what is placed, scale included.
 */
#include "engine/ui/GuiTexture.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/GuiPlacement.h"

namespace engine {

Rect GuiTexture::RectInViewport(Vec2 viewportSize) const {
    return PlaceInViewport(Object(), pixelRect_, viewportSize);
}

bool GuiTexture::HitTest(Vec2 viewportPoint, const Camera& camera) const {
    return RectInViewport(ViewportSize(camera)).Contains(viewportPoint);
}

}  // namespace engine
