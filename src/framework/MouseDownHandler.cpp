/*
 * Keeps isMouseOver up to date once a frame by asking the physics service what lies under the
 * pointer.
 */
#include "framework/MouseDownHandler.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "framework/DeviceModelInfo.h"

namespace framework {

void MouseDownHandler::OnCreate() {
    if (mCameraToDetectMouseDown.Empty())
        if (engine::Camera* main = engine::Camera::Main(GetScene()))
            mCameraToDetectMouseDown = engine::WeakRef(*main);
}

void MouseDownHandler::OnUpdate() {
    const engine::Input& input = GetRuntime().GetInput();
    const engine::Camera* camera = mCameraToDetectMouseDown.Get();
    const engine::Vec2 screen = input.PointerPosition();
    // Without a camera the screen position is used unconverted.
    const engine::Vec2 world = camera ? camera->ScreenToWorldPoint(screen).XY() : screen;
    const engine::Collider2D* hit =
        GetRuntime().GetService<engine::Physics2D>().OverlapPoint(world);
    // Another object's collider found at the point hides this one.
    isMouseOver = hit && &hit->Object() == &Object();
    // Without this, the last position of a lifted finger could still count as over the object.
    if (DeviceModelInfo::getIsIosDevice() && !input.PointerHeld())
        isMouseOver = false;
}

}  // namespace framework
