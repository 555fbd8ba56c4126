/*
 * Applies cameraSizeIpad once at start; the other two sizes are not read here.
 */
#include "framework/AdjustCameraSize.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Camera.h"

namespace framework {

void AdjustCameraSize::OnStart() {
    if (auto* camera = Object().GetComponent<engine::Camera>())
        camera->orthographicSize = cameraSizeIpad;
}

}  // namespace framework
