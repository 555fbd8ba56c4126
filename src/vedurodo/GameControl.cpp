#include "vedurodo/GameControl.h"

#include "account/AccountStore.h"
#include "account/FairoConstants.h"
#include "account/FairoScenes.h"
#include "account/WebService.h"
#include "engine/core/Runtime.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Label.h"
#include "vedurodo/ScrollingObject.h"

namespace fairo {

namespace {

constexpr int kPointsPerGap = 10;

void SetActive(const engine::Weak<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get())
        o->SetActive(active);
}

}  // namespace

GameControl* GameControl::instance = nullptr;

void GameControl::OnCreate() {
    // A scene has one controller; a second one removes itself.
    if (instance && instance != this) {
        GetRuntime().Destroy(Object());
        return;
    }
    instance = this;
    GetRuntime().GetClock().SetTimeScale(1);
}

void GameControl::OnStart() {
    // The labels are wired after the controller is made, so they are set here.
    ShowScore();
    SetActive(getReady, !runStarted);
}

void GameControl::StartRun() {
    if (runStarted)
        return;
    runStarted = true;
    SetActive(getReady, false);
    for (ScrollingObject* scrolling : GetScene().FindComponents<ScrollingObject>())
        scrolling->StartScrolling();
}

void GameControl::OnUpdate() {
    // On the quit screen a fresh press of the back key means "no".
    backKey_.Dispatch(
        GetRuntime().GetInput(), engine::IsShown(QuitScreen), [this] { QuitNo(); },
        [this] { OpenQuitScreen(); });
}

void GameControl::OnDestroy() {
    if (instance == this)
        instance = nullptr;
}

void GameControl::BirdScored() {
    if (gameOver)
        return;
    score += kPointsPerGap;
    ShowScore();
    PlayCoinSound();
}

void GameControl::BirdDied() {
    SetActive(gameOvertext, true);
    gameOver = true;
    KeepBestScore();
    SubmitScore({});
    SetText(highScoreText,
            std::to_string(AccountStore(GetRuntime()).GetInt(FairoConstants::VeduRodoScores)));
}

void GameControl::restart() {
    SetActive(gameOvertext, false);
    GetRuntime().LoadScene(GetScene().Name());
}

void GameControl::OpenQuitScreen() {
    if (score == 0) {
        ShowQuitScreen();
        return;
    }
    KeepBestScore();
    // The quit screen waits for the server's answer, whatever it is.
    SubmitScore([this] { ShowQuitScreen(); });
}

void GameControl::QuitYes() {
    SetActive(QuitScreen, false);
    SetActive(gameOvertext, false);
    // The quit screen paused the clock; the hub must not start frozen.
    GetRuntime().GetClock().SetTimeScale(1);
    GetRuntime().LoadScene(FairoScenes::Home);
}

void GameControl::QuitNo() {
    GetRuntime().GetClock().SetTimeScale(1);
    SetActive(QuitScreen, false);
}

void GameControl::PlayCoinSound() {
    PlayOnGameSound(_aCoin);
}

void GameControl::PlayFly() {
    PlayOnGameSound(_aFly);
}

void GameControl::PlayDieSound() {
    PlayOnGameSound(_aDie);
}

void GameControl::ShowScore() {
    SetText(scoreText, std::to_string(score));
    SetText(scoreTextGameOver, std::to_string(score));
}

void GameControl::KeepBestScore() {
    AccountStore store(GetRuntime());
    if (score > store.GetInt(FairoConstants::VeduRodoScores))
        store.SetInt(FairoConstants::VeduRodoScores, score);
}

void GameControl::SubmitScore(std::function<void()> whenAnswered) {
    // The reply runs only while this object lives; a failure counts as an answer.
    WebService::SubmitLeaderboardScores(
        Games::VeduRodo, score,
        [whenAnswered = std::move(whenAnswered)](auto /*reply*/, auto /*error*/) {
            if (whenAnswered)
                whenAnswered();
        })
        .Start(Object());
}

void GameControl::ShowQuitScreen() {
    SetActive(QuitScreen, true);
    GetRuntime().GetClock().SetTimeScale(0);
}

void GameControl::PlayOnGameSound(const std::string& clip) {
    if (engine::AudioSource* source = _asGameSound.Get())
        source->PlayOneShot(clip);
}

}  // namespace fairo
