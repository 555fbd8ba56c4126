#include "account/StartScene.h"

#include <string>
#include <vector>

#include "account/HubWidgets.h"
#include "account/StartSceneManaget.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/media/AudioService.h"
#include "engine/media/AudioSource.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace fairo {

namespace {

using engine::SceneObject;
using namespace hub;

struct PageContent {
    const char* title;
    const char* text;
    const char* picture;
    const char* next;  // the caption of the page's next control
};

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

SceneObject& BuildVideo(engine::Scene& scene) {
    SceneObject& video = FullWidget(scene, "WelcomeVideo", nullptr);
    video.AddComponent<engine::Image>().color = engine::Color::Rgb(0x10, 0x14, 0x18);
    auto& player = video.AddComponent<engine::VideoPlayer>();
    const auto file =
        scene.GetRuntime().GetService<engine::Resources>().Find("video/Welcome", "mp4");
    player.SetSource(file ? file->string() : "video/Welcome.mp4");
    video.SetActive(false);
    return video;
}

}  // namespace

void BuildStartScene(engine::Scene& scene) {
    engine::Runtime& runtime = scene.GetRuntime();
    runtime.GetService<engine::AudioService>().AddClip("hub/intro");
    SceneObject& musicObject = scene.CreateObject("Music");
    auto& music = musicObject.AddComponent<engine::AudioSource>();
    music.clip = "hub/intro";
    music.loop = true;
    music.playOnStart = true;

    SceneObject& pages = FullWidget(scene, "Pages", nullptr);
    pages.AddComponent<engine::Image>().color = kPaper;
    SceneObject& video = BuildVideo(scene);

    std::vector<SceneObject*> built;
    std::vector<StartSceneManaget*> managers;
    const int count = static_cast<int>(std::size(kPages));
    for (int i = 0; i < count; ++i) {
        const PageContent& content = kPages[i];
        SceneObject& page = FullWidget(scene, "Page" + std::to_string(i + 1), &pages);
        Text(scene, "Title", &page, {0.5f, 1}, {480, 70}, {0, -150}, content.title, 40, kAccent,
             true);
        auto& picture = Widget(scene, "Picture", &page, {0.5f, 0.5f}, {300, 264}, {0, 150})
                            .AddComponent<engine::Image>();
        picture.texture = content.picture;
        picture.raycastTarget = false;
        Text(scene, "Text", &page, {0.5f, 0.5f}, {460, 200}, {0, -110}, content.text, 28, kInk);
        Text(scene, "PageNumber", &page, {0.5f, 0}, {200, 30}, {0, 200},
             std::to_string(i + 1) + " of " + std::to_string(count), 22, kMuted);

        SceneObject& next = Panel(scene, "Next", &page, {0.5f, 0}, {260, 76}, {0, 110}, kWarm, 16);
        auto& manager = next.AddComponent<StartSceneManaget>();
        manager.vid = video.Handle();
        manager.can = pages.Handle();
        manager.backGroundMusic = engine::WeakRef(music);
        const bool last = i + 1 == count;
        next.AddComponent<engine::Button>().AddListener([weak = engine::WeakRef(manager), last] {
            if (StartSceneManaget* m = weak.Get())
                last ? m->lastNext() : m->OnClickNext();
        });
        auto& caption = FullWidget(scene, "Caption", &next).AddComponent<engine::Label>();
        caption.text = content.next;
        caption.color = engine::Color::White();
        caption.bold = true;
        caption.fontSize = 28;

        if (i > 0)
            page.SetActive(false);
        built.push_back(&page);
        managers.push_back(&manager);
    }
    for (int i = 0; i + 1 < count; ++i) managers[i]->Next = built[i + 1]->Handle();
}

}  // namespace fairo
