/*
 * Sets the pace of the game, writes the first-run settings and hands over to the main menu through
 * the director.
 */
#include "zador/LoadingScene.h"

#include "engine/core/Runtime.h"
#include "engine/store/Preferences.h"
#include "framework/GameDirector.h"
#include "zador/ZadorKeys.h"

namespace fairo {

void LoadingScene::OnStart() {
    engine::Runtime& runtime = GetRuntime();
    runtime.GetClock().SetTimeScale(kTimeScale);
    runtime.GetClock().SetTargetFrameRate(60);
    auto& prefs = runtime.GetService<engine::Preferences>();
    // Only a store without the mark gets these values, so a later run keeps the ones it holds.
    if (prefs.GetInt(ZadorKeys::IsFirstTimeLoad) == 0)
        for (auto key :
             {ZadorKeys::IsFirstTimeLoad, ZadorKeys::IsSoundEnable, ZadorKeys::IsMusicEnable})
            prefs.SetInt(key, 1);
    After(kSecondsShown, [this] {
        if (framework::GameDirector* director = framework::GameDirector::Instance(GetRuntime()))
            director->replaceScene("MainMenu");
    });
}

}  // namespace fairo
