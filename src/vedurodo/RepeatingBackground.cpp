#include "vedurodo/RepeatingBackground.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"

namespace fairo {

void RepeatingBackground::OnStart() {
    // Read before the first frame rather than when made, so that the collider may be added
    // after this component.
    if (const auto* box = Object().GetComponent<engine::BoxCollider2D>())
        groundHorizontalLength = box->Size().x;
}

void RepeatingBackground::OnUpdate() {
    engine::Transform& transform = GetTransform();
    if (const engine::Vec3 p = transform.Position(); p.x < -groundHorizontalLength)
        transform.SetPosition({p.x + 2 * groundHorizontalLength, p.y, p.z});
}

}  // namespace fairo
