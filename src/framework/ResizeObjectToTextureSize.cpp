/*
 * Recomputes the object's scale from its texture's size on each update and leaves it alone while
 * no size is found.
 */
#include "framework/ResizeObjectToTextureSize.h"

#include "engine/core/SceneObject.h"
#include "framework/QuadTextureSize.h"

namespace framework {

void ResizeObjectToTextureSize::OnUpdate() {
    const auto size = QuadTextureSize(Object());
    if (!size)
        return;
    engine::Transform& transform = GetTransform();
    const engine::Vec3 scale = transform.LocalScale();
    // With the default screen size, a 512 × 384 texture scales a plane to 1.6 in x and 1.2 in z.
    if (currentObjectType == ObjectType::StockCube)
        transform.SetLocalScale({size->x / 32, size->y / 32, scale.z});
    else
        transform.SetLocalScale(
            {size->x / _screenPixelSize.x * 3.2f, scale.y, size->y / _screenPixelSize.y * 2.4f});
}

}  // namespace framework
