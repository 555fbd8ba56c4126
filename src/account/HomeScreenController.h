// The hub screen: the name and total labels, the booth popups and their launchers, the
// settings, FAQ and quit panels, and signing out (from the hub's control and when the app quits
// while the hub is open). The back key closes whatever lies on top before it opens the quit
// screen, and on the quit screen it stays. Opened other than from sign-in, outside guest mode, it
// brings the six counters and the total in line with the server's figures, as the leaderboard does.
#pragma once

#include <vector>

#include "account/FairoScenes.h"
#include "engine/core/BackKeyGate.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Weak.h"
#include "engine/ui/Label.h"

namespace fairo {

class LevelSelectionLogic;

class HomeScreenController : public engine::Component {
  public:
    engine::Weak<engine::SceneObject> QuitScreen;
    engine::Weak<engine::SceneObject> SettingPanel;
    engine::Weak<engine::SceneObject> FAQPanel;
    // The settings control, so that the back key can close the panel as its second tap does.
    engine::Weak<engine::SceneObject> Setting;
    // Said on a tap on a booth that guest mode keeps locked; closed like a booth popup.
    engine::Weak<engine::SceneObject> LockedMessage;
    engine::Weak<engine::Label> scoreText;
    engine::Weak<engine::Label> PlayerNameText;
    // The map on the same object, found on start.
    engine::Weak<LevelSelectionLogic> levelSelectionLogic;
    // The booth popups, in the order the map's LevelIndex values (minus 3) address them.
    std::vector<engine::Weak<engine::SceneObject>> level_popup;
    // The last total formed by CalculateScore.
    int Score = 0;

    // Booth launchers, one per popup's play control.
    void clickOnTrivia() { LoadBooth(FairoScenes::Trivia); }
    void clickOnFlappy() { LoadBooth(FairoScenes::Flappy); }
    void cleanIt() { LoadBooth(FairoScenes::ZadOr); }
    void video() { LoadBooth(FairoScenes::VideoBooth); }
    void leader() { LoadBooth(FairoScenes::LeaderBoard); }
    void lucky() { LoadBooth(FairoScenes::DailyRewards); }
    void skribble() { LoadBooth(FairoScenes::Scribble); }

    // Controls routed by name: "Setting" (renamed "SettingClose" while the panel is shown),
    // "SettingClose" and "Quit".
    void OnClick(engine::SceneObject& control);
    void OnClickFAQ();
    void CloseFAQ();
    void OpenQuitScreen();
    void QuitYes();
    void QuitNo();
    // Gives the map back its taps, unless a panel is still shown.
    void Interactive();
    void closeAll();
    void inNow();
    // A tap on a locked booth: the message says why it does not open.
    void ShowLockedMessage();
    void OnClickLogout();
    // Shows the sum of the six per-game counters; stores nothing.
    void CalculateScore();

  protected:
    // The map (added before this component) has started by now.
    void OnStart() override;
    void OnUpdate() override;
    void OnQuit() override;

  private:
    void RefreshScores();
    // The quit screen, the settings panel, the FAQ or a booth popup (or the locked message).
    bool LayerShown() const;
    // Closes the topmost of them, as its own control would.
    void CloseTopLayer();
    void LoadBooth(const char* scene);
    void SetMapInteractable(bool interactable);

    engine::BackKeyGate backKey_;
};

}  // namespace fairo
