// The controller of one Vedu Rodo run: the get-ready moment before it, the score, the end of
// the run, the best score, the labels and panels that show them, and the sounds. The hero and
// the obstacle pairs report to it through `instance`.
//
// The scene opens on a get-ready moment: the hero is held in place, nothing scrolls or spawns
// and the hint `getReady` is shown, until the first tap starts the run (and flaps).
#pragma once

#include <functional>
#include <string>

#include "engine/core/BackKeyGate.h"
#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace engine {
class AudioSource;
class Label;
class SceneObject;
}  // namespace engine

namespace fairo {

class GameControl : public engine::Component {
  public:
    // The scene's controller, from its creation until its object goes.
    static GameControl* instance;

    engine::Weak<engine::Label> scoreText;           // the score during the run
    engine::Weak<engine::Label> scoreTextGameOver;   // the score on the game-over panel
    engine::Weak<engine::Label> highScoreText;       // the best score of all runs
    engine::Weak<engine::SceneObject> gameOvertext;  // the game-over panel
    engine::Weak<engine::SceneObject> QuitScreen;    // the quit confirmation
    engine::Weak<engine::SceneObject> getReady;      // the "Tap to fly" hint

    int score = 0;
    // The first tap has started the run: the hero falls, obstacles scroll and spawn.
    bool runStarted = false;
    bool gameOver = false;
    // Units a second; negative: scrolling objects move left.
    float scrollSpeed = -1.5f;

    engine::Weak<engine::AudioSource> _asBG;  // music
    engine::Weak<engine::AudioSource> _asGameSound;
    engine::Weak<engine::AudioSource> _asApplause;
    std::string _aBG;
    std::string _aCoin;
    std::string _aFly;
    std::string _aDie;

    // Ends the get-ready moment; the hero's first tap calls it.
    void StartRun();
    // The hero passed a gap.
    void BirdScored();
    // The hero touched something for the first time.
    void BirdDied();

    // Control handlers.
    void restart();
    void OpenQuitScreen();
    void QuitYes();
    void QuitNo();

    void PlayCoinSound();
    void PlayFly();
    void PlayDieSound();

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    void ShowScore();
    // Keeps the run's score in the store when it beats the best so far.
    void KeepBestScore();
    // Reports the run's score to the event server; `whenAnswered` (if any) runs on the reply.
    void SubmitScore(std::function<void()> whenAnswered);
    void ShowQuitScreen();
    void PlayOnGameSound(const std::string& clip);

    engine::BackKeyGate backKey_;
};

}  // namespace fairo
