/*
 * Keeps a text's material from being null, which GetMaterial relies on when it dereferences it,
 * and works out the point the line is drawn at.
 */
#include "engine/ui/GuiText.h"

#include "engine/core/SceneObject.h"

namespace engine {

void GuiText::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = material ? std::move(material) : std::make_shared<Material>();
}

Vec2 GuiText::PointInViewport(Vec2 viewportSize) const {
    const Vec3 anchor = Object().GetTransform().Position();
    // Unlike a picture's inset, the offset is not multiplied by the object's scale.
    return {anchor.x * viewportSize.x + pixelOffset.x, anchor.y * viewportSize.y + pixelOffset.y};
}

}  // namespace engine
