// The main menu screen: the background, the music and sound switches, the modes and settings
// buttons. Closing it (a place chosen on the pages) leads to the play.
#pragma once

#include <string>

#include "engine/core/Weak.h"
#include "framework/GUIItemsManager.h"

namespace engine {
class GuiTexture;
class Runtime;
class SceneObject;
}  // namespace engine

namespace fairo {

class MainMenuItemsManager : public framework::GUIItemsManager {
  public:
    static MainMenuItemsManager* Instance(engine::Runtime& runtime);
    static inline bool _isFirstTimeloading = true;

    engine::Weak<engine::GuiTexture> _BGFront, _BGBack;
    engine::Weak<engine::SceneObject> _MoreGamesLink, _SettingBtm, _ReturnToMainBtm;
    engine::Weak<engine::GuiTexture> _MusicDummy, _SoundDummy;
    std::string _MusicOn, _MusicOff, _SoundOn, _SoundOff;
    engine::Weak<engine::SceneObject> mAnimation;
    bool mbisActive = true;
    bool isOptOutReq = false;
    std::string mModesButtonName = "ModesButton";

    void LoadGamePlay();
    void FadeBGBack();
    void DisableButtons();
    void EnableButtons();
    void OnSelectedEvent(framework::GUIItem& item) override;
    void ManagerEntered() override;
    void ManagerExited() override;

  protected:
    void OnStart() override;

  private:
    // Flips a switch's key between on (0) and off (1) and shows it.
    void flip(std::string_view key, const char* what, const engine::Weak<engine::GuiTexture>& icon,
              const std::string& onTexture, const std::string& offTexture);
    void showSwitch(std::string_view key, const char* what,
                    const engine::Weak<engine::GuiTexture>& icon, const std::string& onTexture,
                    const std::string& offTexture);
};

}  // namespace fairo
