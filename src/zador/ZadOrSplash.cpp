/*
 * On start, sets a timer that loads the game's scene once kSplashSeconds have passed.
 */
#include "zador/ZadOrSplash.h"

#include "engine/core/Runtime.h"
#include "zador/ZadorScenes.h"

namespace fairo {

void ZadOrSplash::OnStart() {
    After(kSplashSeconds, [this] {
        GetRuntime().GetLog().Info("Loading the Game");
        GetRuntime().LoadScene(ZadorScenes::Game);
    });
}

}  // namespace fairo
