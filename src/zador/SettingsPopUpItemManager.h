// The settings panel over the main menu: what the switches do, and a close control. Closing it
// resumes the menu.
#pragma once

#include "framework/GUIItemsManager.h"

namespace fairo {

class SettingsPopUpItemManager : public framework::GUIItemsManager {
  public:
    void OnSelectedEvent(framework::GUIItem& item) override;
    void ManagerExited() override;
};

}  // namespace fairo
