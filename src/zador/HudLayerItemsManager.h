// The play's heads-up display: score and best score, the item in hand and its recycling fact,
// five lives, the good and bad marks, the game-over panel (retry, quit) and the leave
// confirmation that the back key opens. The final score is kept under the app's Zad Or key and
// reported to the event server.
#pragma once

#include <array>

#include "engine/core/Weak.h"
#include "framework/GUIItemsManager.h"

namespace engine {
class GuiText;
class Runtime;
class SceneObject;
}  // namespace engine

namespace fairo {

class HudLayerItemsManager : public framework::GUIItemsManager {
  public:
    static constexpr int kLives = 5;
    static constexpr const char* kFirstFact =
        "Each ton of paper being recycled can save 17 mature trees";

    static HudLayerItemsManager* Instance(engine::Runtime& runtime);
    // The HUD a bin or the floor refers to, looked up while it is not known yet: the place's
    // parts may start before the HUD's screen does.
    static HudLayerItemsManager* Following(engine::Runtime& runtime,
                                           engine::Weak<HudLayerItemsManager>& known);

    engine::Weak<engine::GuiText> mScoreText, mBestText, objectNameText, infoText, CurrentScore,
        HighScoreText;
    engine::Weak<engine::SceneObject> QuitPanel, BackPanel, next, exit, good, bad;
    std::array<engine::Weak<engine::SceneObject>, kLives> life;
    int life_count = kLives;

    void updateScoreText();
    void OnGameOver();
    void enableBack();
    void enableQuit() { OnGameOver(); }
    void disableQuit();
    void retry();
    void quit();
    void OnBackBtn();
    void OnSelectedEvent(framework::GUIItem& item) override;
    void ManagerExited() override;

    // A costly throw with lives left: one fewer, and the bad mark.
    void loseLife();
    // A costly throw with none left: the score on the panel, and game over.
    void endPlay();
    void showVerdict(bool good);

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    // The score as the score text shows it; 0 when it is not a number.
    int shownScore() const;
    void submitScore(int score, std::function<void()> whenAnswered);
};

}  // namespace fairo
