/*
 * Sets up the camera, if the scene has a main one, the screen and the clock once at start, then
 * polls the back key every frame.
 */
#include "framework/CameraAspect.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Camera.h"

namespace framework {

void CameraAspect::OnStart() {
    engine::Runtime& runtime = GetRuntime();
    if (engine::Camera* camera = engine::Camera::Main(GetScene()))
        camera->aspect = kAspect;
    runtime.GetScreen().SetNeverSleep(true);
    runtime.GetClock().SetTimeScale(1);
}

void CameraAspect::OnUpdate() {
    if (GetRuntime().GetInput().BackKeyDown())
        GetRuntime().Quit();
}

}  // namespace framework
