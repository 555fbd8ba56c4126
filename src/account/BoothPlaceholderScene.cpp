#include "account/BoothPlaceholderScene.h"

#include "account/BackAndroid.h"
#include "account/FairoScenes.h"
#include "account/HubWidgets.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"

namespace fairo {

namespace {

// Scene names as the hub loads them, with the booth's name as people read it.
const std::pair<const char*, const char*> kBoothScenes[] = {
    {FairoScenes::Trivia, "Trivia"},
    {FairoScenes::Flappy, "Vedu Rodo"},
    {FairoScenes::ZadOr, "Zad Or"},
    {FairoScenes::VideoBooth, "Video booth"},
    {FairoScenes::LeaderBoard, "Leaderboard"},
    {FairoScenes::DailyRewards, "Lucky draw"},
    {FairoScenes::Scribble, "Scribble"},
};

}  // namespace

void BuildBoothPlaceholder(engine::Scene& scene, const std::string& title) {
    using namespace hub;
    engine::SceneObject& screen = FullWidget(scene, "Booth", nullptr);
    screen.AddComponent<engine::Image>().color = kPaper;
    screen.AddComponent<BackAndroid>().ParentLeveleName = FairoScenes::Home;
    Text(scene, "Title", &screen, {0.5f, 0.5f}, {480, 70}, {0, 120}, title, 44, kAccent, true);
    Text(scene, "About", &screen, {0.5f, 0.5f}, {440, 80}, {0, 30},
         "This booth opens soon. Come back to the map and try another one.", 26, kInk);
    engine::Runtime& runtime = scene.GetRuntime();
    ButtonWidget(scene, "Back", &screen, {0.5f, 0.5f}, {240, 72}, {0, -90}, "Back", kWarm,
                 [&runtime](engine::SceneObject&) { runtime.LoadScene(FairoScenes::Home); });
}

void RegisterBoothPlaceholders(engine::Runtime& runtime) {
    for (const auto& [name, title] : kBoothScenes)
        if (!runtime.HasScene(name))
            runtime.RegisterScene(name, [title = std::string(title)](engine::Scene& scene) {
                BuildBoothPlaceholder(scene, title);
            });
}

}  // namespace fairo
