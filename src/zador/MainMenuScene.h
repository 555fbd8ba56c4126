// The Zad Or main menu as the director shows it: the menu screen with its switches and the
// place pages, the modes pop-up and the settings panel over them. While a pop-up is up the
// menu's buttons rest.
#pragma once

#include "engine/core/Weak.h"
#include "framework/SceneBase.h"

namespace framework {
class ScreenManager;
}

namespace fairo {

class MainMenuScene : public framework::SceneBase {
  public:
    engine::Weak<framework::ScreenManager> _modesScreenManager;
    engine::Weak<framework::ScreenManager> _settingsScreenManager;

    static MainMenuScene* Instance(engine::Runtime& runtime);

    void pauseTheScene() override;
    void resumeTheScene() override;
    void showSettings();
    void showModes();
    // Asks the director for the play; the menu screen and the place pages both ask when they
    // have left, and the play is made once.
    void requestGamePlay();

  protected:
    void OnStart() override;

  private:
    bool playRequested_ = false;
};

}  // namespace fairo
