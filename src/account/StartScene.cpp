/*
 * Builds the intro scene: looping music, a stack of text pages of which only the first is shown,
 * and a hidden welcome video. Each page's next control carries its own StartSceneManaget, which
 * gets handles to the video, the page stack and the music. The managers are linked to their
 * following pages in a second pass, once all the pages exist.
 */
#include "account/StartScene.h"

#include <string>
#include <vector>

#include "account/Palettes.h"
#include "account/StartSceneManaget.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/media/AudioService.h"
#include "engine/media/AudioSource.h"
#include "engine/media/VideoPlayer.h"
#include "engine/net/BusyIndicator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/WidgetBuilders.h"

namespace fairo {

namespace {

using engine::SceneObject;
using namespace engine::widgets;

constexpr const engine::Palette& kLook = kHubPalette;

// One page's content; the strings are literals, so the plain pointers stay valid for the whole
// run.
struct PageContent {
    const char* title;
    const char* text;
    const char* picture;
    const char* next;  // the caption of the page's next control
};

// The page count, the "1 of 3" numbering and the choice of the last page all follow from this
// array. The last entry's control is the one bound to lastNext, so the caption that announces the
// video belongs on whichever entry comes last.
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

// The cover is built inactive, so the pages are what the scene opens with; the managers receive
// its handle.
SceneObject& BuildVideo(engine::Scene& scene) {
    SceneObject& video = Cover(scene, "WelcomeVideo", engine::Color::Rgb(0x10, 0x14, 0x18));
    auto& player = video.AddComponent<engine::VideoPlayer>();
    const auto file =
        scene.GetRuntime().GetService<engine::Resources>().Find("video/Welcome", "mp4");
    // When the resource lookup finds nothing, the player still gets a relative path as its source
    // rather than none.
    player.SetSource(file ? file->string() : "video/Welcome.mp4");
    video.SetActive(false);
    return video;
}

}  // namespace

void BuildStartScene(engine::Scene& scene) {
    engine::Runtime& runtime = scene.GetRuntime();
    // The clip is registered under the same name that the source's clip refers to below; the two
    // must match.
    runtime.GetService<engine::AudioService>().AddClip("hub/intro");
    SceneObject& musicObject = scene.CreateObject("Music");
    auto& music = musicObject.AddComponent<engine::AudioSource>();
    music.clip = "hub/intro";
    music.loop = true;
    music.playOnStart = true;

    SceneObject& pages = Cover(scene, "Pages", kLook.background);
    // One layout serves all the pages: each widget is given its portrait placement first and its
    // landscape placement second.
    auto& layout = pages.AddComponent<engine::OrientationLayout>();
    SceneObject& video = BuildVideo(scene);

    std::vector<SceneObject*> built;
    // Pointers to each page and its manager, kept in page order so that the same index means the
    // same page in both.
    std::vector<StartSceneManaget*> managers;
    const int count = static_cast<int>(std::size(kPages));
    for (int i = 0; i < count; ++i) {
        const PageContent& content = kPages[i];
        SceneObject& page = Fill(scene, "Page" + std::to_string(i + 1), &pages);
        // Portrait: title, picture, text and the next control in one column. Landscape: the
        // picture on the left, the rest beside it.
        Text(Widget(scene, layout, "Title", page, {{0.5f, 1}, {480, 70}, {0, -150}},
                    {{0.5f, 1}, {460, 70}, {220, -90}}),
             {.text = content.title, .fontSize = 40, .color = kLook.accent, .bold = true});
        auto& picture = Widget(scene, layout, "Picture", page, {{0.5f, 0.5f}, {300, 264}, {0, 150}},
                               {{0.5f, 0.5f}, {300, 264}, {-240, 0}})
                            .AddComponent<engine::Image>();
        picture.texture = content.picture;
        // The picture takes no pointer hits, so it cannot block a control it overlaps.
        picture.raycastTarget = false;
        Text(Widget(scene, layout, "Text", page, {{0.5f, 0.5f}, {460, 200}, {0, -110}},
                    {{0.5f, 0.5f}, {440, 200}, {220, 30}}),
             {.text = content.text, .fontSize = 28, .color = kLook.ink});
        Text(Widget(scene, layout, "PageNumber", page, {{0.5f, 0}, {200, 30}, {0, 200}},
                    {{0.5f, 0}, {200, 30}, {220, 30}}),
             {.text = std::to_string(i + 1) + " of " + std::to_string(count),
              .fontSize = 22,
              .color = kLook.muted});

        SceneObject& next = Widget(scene, layout, "Next", page, {{0.5f, 0}, {260, 76}, {0, 110}},
                                   {{0.5f, 0}, {260, 76}, {220, 90}});
        auto& manager = next.AddComponent<StartSceneManaget>();
        manager.vid = video.Handle();
        manager.can = pages.Handle();
        manager.backGroundMusic = engine::WeakRef(music);
        // With three pages this is true for i = 2 only, and that control calls lastNext instead of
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

        // Pages after the first start hidden, since they all fill the same area.
        if (i > 0)
            page.SetActive(false);
        built.push_back(&page);
        managers.push_back(&manager);
    }
    // A page's successor does not exist yet while the page is being built, hence this separate
    // pass. With three pages, the first manager gets page 2 and the second page 3; the last gets
    // no Next, as no page follows it.
    for (int i = 0; i + 1 < count; ++i) managers[i]->Next = built[i + 1]->Handle();
    AddBusyIndicator(scene);
}

}  // namespace fairo
