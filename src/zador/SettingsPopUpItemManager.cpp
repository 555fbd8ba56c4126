/*
 * Passes selections to the base manager and closes the panel through its screen manager, asking
 * the director to resume only once the manager has exited.
 */
#include "zador/SettingsPopUpItemManager.h"

#include "engine/core/Runtime.h"
#include "framework/GUIItem.h"
#include "framework/GameDirector.h"
#include "framework/ScreenManager.h"
#include "zador/SoundManager.h"

namespace fairo {

void SettingsPopUpItemManager::OnSelectedEvent(framework::GUIItem& item) {
    // The base sees each selection first, whatever the state; the checks below guard only the
    // closing.
    framework::GUIItemsManager::OnSelectedEvent(item);
    if (State() != framework::eGUI_ITEMS_MANAGER_STATE::Settled ||
        item.Object().Name() != "SettingClose")
        return;
    WithSound(GetRuntime(), &SoundManager::ButtonClickSound);
    if (framework::ScreenManager* screens = _screenManager.Get())
        screens->closeCurrentItemsManager();
}

void SettingsPopUpItemManager::ManagerExited() {
    if (framework::GameDirector* director = framework::GameDirector::Instance(GetRuntime()))
        director->resumeTheGame();
}

}  // namespace fairo
