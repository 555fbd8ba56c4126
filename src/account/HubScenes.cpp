#include "account/HubScenes.h"

#include "account/BoothPlaceholderScene.h"
#include "account/HomeScene.h"
#include "account/StartScene.h"
#include "engine/core/Runtime.h"

namespace fairo {

void RegisterHubScenes(engine::Runtime& runtime) {
    runtime.RegisterScene("Home", BuildHomeScene);
    runtime.RegisterScene("Start", BuildStartScene);
    RegisterBoothPlaceholders(runtime);
}

}  // namespace fairo
