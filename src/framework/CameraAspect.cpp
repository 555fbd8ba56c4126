#include "framework/CameraAspect.h"

#include "engine/core/Runtime.h"

namespace framework {

void CameraAspect::OnStart() {
    engine::Runtime& runtime = GetRuntime();
    runtime.GetScreen().SetNeverSleep(true);
    runtime.GetClock().SetTimeScale(1);
}

void CameraAspect::OnUpdate() {
    if (GetRuntime().GetInput().BackKeyDown())
        GetRuntime().Quit();
}

}  // namespace framework
