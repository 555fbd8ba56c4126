/*
 * Fills the booth scene names that have no builder with one shared screen. Registration walks a
 * fixed table of names and titles, and each name the runtime lacks gets a builder that calls
 * BuildBoothPlaceholder with its title. The widgets are created only when such a builder runs, not
 * at registration.
 */
#include "account/BoothPlaceholderScene.h"

#include "account/BackAndroid.h"
#include "account/FairoScenes.h"
#include "account/Palettes.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/WidgetBuilders.h"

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
    using namespace engine::widgets;
    const engine::Palette& look = kHubPalette;
    engine::SceneObject& screen = Cover(scene, "Booth", look.background);
    // The Back button below loads this same scene, so a change of target has to be made in both
    // places.
    screen.AddComponent<BackAndroid>().ParentLeveleName = FairoScenes::Home;
    Text(scene, {.name = "Title", .parent = &screen, .size = {480, 70}, .offset = {0, 120}},
         {.text = title, .fontSize = 44, .color = look.accent, .bold = true});
    Text(scene, {.name = "About", .parent = &screen, .size = {440, 80}, .offset = {0, 30}},
         {.text = "This booth opens soon. Come back to the map and try another one.",
          .fontSize = 26,
          .color = look.ink});
    // The click handler captures the runtime by reference, so the runtime must outlive the button.
    engine::Runtime& runtime = scene.GetRuntime();
    MakeButton(scene, {.name = "Back", .parent = &screen, .size = {240, 72}, .offset = {0, -90}},
               {.caption = "Back",
                .fill = look.action,
                .fontSize = 26,
                .cornerRadius = 14,
                .captionName = "Caption",
                .captionInset = 0},
               [&runtime](engine::SceneObject&) { runtime.LoadScene(FairoScenes::Home); });
}

void RegisterBoothPlaceholders(engine::Runtime& runtime) {
    // A name registered earlier keeps its own builder, which makes the order of registration
    // matter.
    for (const auto& [name, title] : kBoothScenes)
        if (!runtime.HasScene(name))
            runtime.RegisterScene(name, [title = std::string(title)](engine::Scene& scene) {
                // The title is a string owned by the lambda, so building needs nothing from the
                // loop that registered it.
                BuildBoothPlaceholder(scene, title);
            });
}

}  // namespace fairo
