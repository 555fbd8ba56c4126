/*
 * Keeps the material pointer non-null whatever the caller passes, because GetMaterial dereferences
 * it unchecked.
 */
#include "engine/ui/QuadRenderer.h"

namespace engine {

void QuadRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = material ? std::move(material) : std::make_shared<Material>();
}

}  // namespace engine
