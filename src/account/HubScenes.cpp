/*
 * Ties the hub's scene names to their builders; it has to run before one of these scenes is loaded
 * by name.
 */
#include "account/HubScenes.h"

#include "account/BoothPlaceholderScene.h"
#include "account/FairoScenes.h"
#include "account/HomeScene.h"
#include "account/StartScene.h"
#include "engine/core/Runtime.h"

namespace fairo {

void RegisterHubScenes(engine::Runtime& runtime) {
    runtime.RegisterScene(FairoScenes::Home, BuildHomeScene);
    runtime.RegisterScene(FairoScenes::Start, BuildStartScene);
    RegisterBoothPlaceholders(runtime);
}

}  // namespace fairo
