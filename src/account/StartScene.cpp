/*
 * Builds the intro in one go, as a stack of pages and a hidden video screen; after that, clicks
 * just switch these objects on and off. Each page's next control carries a StartSceneManaget,
 * whose handler shows the following page or, on the last page, starts the video and hides the
 * pages. The managers refer to the pages, the video and the music, so those are created before the
 * references are set. VideoTimeText fills the time label on the video screen.
 */
#include "account/StartScene.h"

#include <string>
#include <vector>

#include "account/Palettes.h"
#include "account/StartSceneManaget.h"
#include "account/VideoTimeText.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/media/AudioService.h"
#include "engine/media/AudioSource.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/WidgetBuilders.h"

namespace fairo {

namespace {

using engine::SceneObject;
using namespace engine::widgets;

constexpr const engine::Palette& kLook = kHubPalette;

struct PageContent {
    const char* title;
    const char* text;
    const char* picture;
    const char* next;  // the caption of the page's next control
};

// The array's length decides how many pages are built and which one starts the video, so a page
// can be added here alone. The last text promises 500 points, which must agree with
// StartSceneManaget::kWelcomeVideoPoints.
const PageContent kPages[] = {
    {"Welcome to Fairo",
     "Over the days of the fair, every booth on the map is an activity that earns you points.",
     "hub/booth_trivia", "Next"},
    {"Find your way",
     "Drag the map to look around. Tap a booth to see what it offers, then press Play to go in.",
     "hub/booth_flappy", "Next"},
    {"Collect points",
     "Your points from every booth count on the leaderboard. Visit the lucky draw each day for a "
     "voucher. A short welcome video comes next, and watching it earns your first 500 points.",
     "hub/booth_leaderboard", "Watch"},
};

// Leaves the video screen switched off; lastNext activates it, looks up the VideoPlayer on this
// same object and calls Play.
SceneObject& BuildVideo(engine::Scene& scene) {
    SceneObject& video = Cover(scene, "WelcomeVideo", engine::Color::Rgb(0x10, 0x14, 0x18));
    auto& player = video.AddComponent<engine::VideoPlayer>();
    const auto file =
        scene.GetRuntime().GetService<engine::Resources>().Find("video/Welcome", "mp4");
    // The player exists and has a source even when the file is not found, so lastNext gets past
    // its check and a failure the player reports reaches the error handler set there.
    player.SetSource(file ? file->string() : "video/Welcome.mp4");
    Text(scene, {.name = "Title", .parent = &video, .size = {480, 60}, .offset = {0, 40}},
         {.text = "Welcome to Fairo",
          .fontSize = 36,
          .color = engine::Color::White(),
          .bold = true});
    auto& time =
        Text(scene, {.name = "Time", .parent = &video, .size = {300, 40}, .offset = {0, -20}},
             {.fontSize = 26, .color = engine::Color::Rgb(0xB8, 0xC4, 0xCC)});
    auto& clock = video.AddComponent<VideoTimeText>();
    clock.player = engine::WeakRef(player);
    clock.label = engine::WeakRef(time);
    video.SetActive(false);
    return video;
}

}  // namespace

void BuildStartScene(engine::Scene& scene) {
    engine::Runtime& runtime = scene.GetRuntime();
    // The clip is added under the name that music.clip uses below, so the two must change
    // together.
    runtime.GetService<engine::AudioService>().AddClip("hub/intro");
    SceneObject& musicObject = scene.CreateObject("Music");
    auto& music = musicObject.AddComponent<engine::AudioSource>();
    music.clip = "hub/intro";
    music.loop = true;
    music.playOnStart = true;

    SceneObject& pages = Cover(scene, "Pages", kLook.background);
    SceneObject& video = BuildVideo(scene);

    std::vector<SceneObject*> built;
    std::vector<StartSceneManaget*> managers;
    const int count = static_cast<int>(std::size(kPages));
    for (int i = 0; i < count; ++i) {
        const PageContent& content = kPages[i];
        SceneObject& page = Fill(scene, "Page" + std::to_string(i + 1), &pages);
        Text(scene,
             {.name = "Title",
              .parent = &page,
              .anchor = {0.5f, 1},
              .size = {480, 70},
              .offset = {0, -150}},
             {.text = content.title, .fontSize = 40, .color = kLook.accent, .bold = true});
        auto& picture =
            Widget(scene,
                   {.name = "Picture", .parent = &page, .size = {300, 264}, .offset = {0, 150}})
                .AddComponent<engine::Image>();
        picture.texture = content.picture;
        picture.raycastTarget = false;
        Text(scene, {.name = "Text", .parent = &page, .size = {460, 200}, .offset = {0, -110}},
             {.text = content.text, .fontSize = 28, .color = kLook.ink});
        Text(scene,
             {.name = "PageNumber",
              .parent = &page,
              .anchor = {0.5f, 0},
              .size = {200, 30},
              .offset = {0, 200}},
             {.text = std::to_string(i + 1) + " of " + std::to_string(count),
              .fontSize = 22,
              .color = kLook.muted});

        SceneObject& next = Widget(scene, {.name = "Next",
                                           .parent = &page,
                                           .anchor = {0.5f, 0},
                                           .size = {260, 76},
                                           .offset = {0, 110}});
        // Previous is not set here, since OnCreate takes it from the control's parent, which is
        // this page.
        auto& manager = next.AddComponent<StartSceneManaget>();
        manager.vid = video.Handle();
        manager.can = pages.Handle();
        manager.backGroundMusic = engine::WeakRef(music);
        // With three pages, i = 2 gives 3 == 3, so page 3 gets lastNext while pages 1 and 2 get
        // OnClickNext.
        const bool last = i + 1 == count;
        MakeButton(
            scene, next,
            {.caption = content.next,
             .fill = kLook.action,
             .fontSize = 28,
             .cornerRadius = 16,
             .captionName = "Caption",
             .captionInset = 0},
            On(manager, last ? &StartSceneManaget::lastNext : &StartSceneManaget::OnClickNext));

        // The first page alone starts visible; OnClickNext activates the others one by one.
        if (i > 0)
            page.SetActive(false);
        built.push_back(&page);
        managers.push_back(&manager);
    }
    // Linking waits until the pages exist, because a page's successor is built after its own
    // manager. With three pages, managers 0 and 1 get pages 2 and 3; the last manager's Next stays
    // empty, and lastNext does not read it.
    for (int i = 0; i + 1 < count; ++i) managers[i]->Next = built[i + 1]->Handle();
}

}  // namespace fairo
