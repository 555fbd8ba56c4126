/*
 * Moves the participant through the intro pages, then the video, then to the hub. A click swaps
 * pages through weak references and skips an empty one. The last click hides the pages and leaves
 * the rest to the player's handlers: a normal end stores and submits the points before the hub
 * opens, while a playback error opens the hub without them.
 */
#include "account/StartSceneManaget.h"

#include "account/AccountStore.h"
#include "account/FairoConstants.h"
#include "account/FairoScenes.h"
#include "account/WebService.h"
#include "engine/core/Runtime.h"
#include "engine/media/VideoPlayer.h"

namespace fairo {

void StartSceneManaget::OnCreate() {
    if (engine::SceneObject* page = Object().Parent())
        Previous = page->Handle();
}

void StartSceneManaget::OnClickNext() {
    if (engine::SceneObject* next = Next.Get())
        next->SetActive(true);
    if (engine::SceneObject* previous = Previous.Get())
        previous->SetActive(false);
}

void StartSceneManaget::lastNext() {
    // The player is looked up before anything changes, so without one the last page stays on
    // screen and the music plays on.
    engine::SceneObject* video = vid.Get();
    engine::VideoPlayer* player = video ? video->GetComponent<engine::VideoPlayer>() : nullptr;
    if (!player) {
        GetRuntime().GetLog().Error("The intro has no welcome video");
        return;
    }
    video->SetActive(true);
    if (engine::AudioSource* music = backGroundMusic.Get())
        music->Stop();
    if (engine::SceneObject* pages = can.Get())
        pages->SetActive(false);

    // The handlers hold a weak reference, so a call that comes after this component is gone does
    // nothing.
    const auto self = engine::WeakRef(*this);
    player->OnEnd([self] {
        if (StartSceneManaget* manager = self.Get())
            manager->VideoEnded();
    });
    // A video that cannot play would leave the participant in front of an empty screen.
    player->OnError([self](const std::string& message) {
        if (StartSceneManaget* manager = self.Get()) {
            manager->GetRuntime().GetLog().Warning("The welcome video cannot play: " + message);
            manager->GetRuntime().LoadScene(FairoScenes::Home);
        }
    });
    player->Play();
}

void StartSceneManaget::VideoEnded() {
    engine::Runtime& runtime = GetRuntime();
    // Stored before the request is started, so the local counter does not depend on the server's
    // answer.
    AccountStore(runtime).SetInt(FairoConstants::VideoBoothScores, kWelcomeVideoPoints);
    // Whatever the server answers, the hub opens once it has.
    WebService::SubmitLeaderboardScores(
        Games::VideoBooth, kWelcomeVideoPoints,
        [&runtime](std::optional<engine::JsonNode>, std::optional<std::string>) {
            runtime.LoadScene(FairoScenes::Home);
        })
        .Start(Object());
}

}  // namespace fairo
