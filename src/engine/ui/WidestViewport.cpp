/*
 * Fits the camera's viewport to the screen's shape, once on start and again at each update.
 */
#include "engine/ui/WidestViewport.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Camera.h"

namespace engine {

void WidestViewport::OnStart() {
    OnUpdate();
}

void WidestViewport::OnUpdate() {
    Camera* camera = Object().GetComponent<Camera>();
    if (!camera)
        return;
    const Screen& screen = GetRuntime().GetScreen();
    const float width = static_cast<float>(screen.Width());
    const float height = static_cast<float>(screen.Height());
    // At ratio 1.5 a 2000 x 1000 screen shows 0.75 of its width, starting at 0.125. The height
    // check avoids dividing by zero.
    const float shown =
        height > 0 && width / height > widestRatio ? widestRatio * height / width : 1;
    camera->viewport = {(1 - shown) / 2, 0, shown, 1};
}

}  // namespace engine
