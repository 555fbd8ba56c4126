/*
 * Finds the size of the picture a quad shows; the empty result stands for an object without a quad
 * renderer or a material without a texture.
 */
#include "framework/QuadTextureSize.h"

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/ui/QuadRenderer.h"

namespace framework {

std::optional<engine::Vec2> QuadTextureSize(const engine::SceneObject& object) {
    const auto* quad = object.GetComponent<engine::QuadRenderer>();
    if (!quad || quad->GetMaterial().texture.empty())
        return std::nullopt;
    return object.GetRuntime().GetService<engine::Resources>().PictureSize(
        quad->GetMaterial().texture);
}

}  // namespace framework
