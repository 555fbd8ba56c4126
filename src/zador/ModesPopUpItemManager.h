// The modes pop-up over the main menu: crazy mode (the wind changes every 3 s) and kids mode
// (bigger bins), each a tick box that flips its key. Closing it resumes the menu.
#pragma once

#include <string>

#include "engine/core/Weak.h"
#include "framework/GUIItemsManager.h"

namespace engine {
class GuiTexture;
}

namespace fairo {

class ModesPopUpItemManager : public framework::GUIItemsManager {
  public:
    engine::Weak<engine::GuiTexture> _CrazyModeCheck, _KidsModeCheck;
    std::string _Tick, _Empty;
    bool mbIsUp = false;

    void OnSelectedEvent(framework::GUIItem& item) override;
    void ManagerEntered() override { mbIsUp = true; }
    void ManagerExited() override;

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    void showTick(const engine::Weak<engine::GuiTexture>& check, bool on);
    void close();
};

}  // namespace fairo
