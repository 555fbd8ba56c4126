/*
 * Shows two tick boxes whose state lives in DataHandler, and flips and stores a mode when its
 * button is chosen. The ticks are read from the store at the start and redrawn after each flip.
 * The back key and the back button both end in close(), which leaves the exit to the screen
 * manager; the director is asked to resume only in ManagerExited.
 */
#include "zador/ModesPopUpItemManager.h"

#include "engine/core/Runtime.h"
#include "engine/ui/GuiTexture.h"
#include "framework/GUIItem.h"
#include "framework/GameDirector.h"
#include "framework/ScreenManager.h"
#include "zador/DataHandler.h"
#include "zador/SoundManager.h"

namespace fairo {

void ModesPopUpItemManager::OnStart() {
    Init();
    showTick(_CrazyModeCheck, DataHandler::IsCrazyMode(GetRuntime()) == 1);
    showTick(_KidsModeCheck, DataHandler::IsKidsMode(GetRuntime()) == 1);
}

void ModesPopUpItemManager::showTick(const engine::Weak<engine::GuiTexture>& check, bool on) {
    if (engine::GuiTexture* picture = check.Get())
        picture->SetTexture(on ? _Tick : _Empty);
}

void ModesPopUpItemManager::close() {
    if (framework::ScreenManager* screens = _screenManager.Get())
        screens->closeCurrentItemsManager();
}

void ModesPopUpItemManager::OnUpdate() {
    if (mbIsUp && GetRuntime().GetInput().BackKeyDown()) {
        // Cleared before closing, so a further key press does not click and close again until
        // ManagerEntered sets it.
        mbIsUp = false;
        WithSound(GetRuntime(), &SoundManager::ButtonClickSound);
        close();
    }
}

void ModesPopUpItemManager::OnSelectedEvent(framework::GUIItem& item) {
    // Choices made before the manager has settled are dropped, without a click sound.
    if (State() != framework::eGUI_ITEMS_MANAGER_STATE::Settled)
        return;
    engine::Runtime& runtime = GetRuntime();
    WithSound(runtime, &SoundManager::ButtonClickSound);
    const std::string& name = item.Object().Name();
    if (name == "BackButton") {
        close();
    } else if (name == "CrazyModeButton") {
        // Only 1 counts as on, so a stored 0 becomes 1 and a stored 1 becomes 0.
        const bool on = DataHandler::IsCrazyMode(runtime) != 1;
        DataHandler::SetIsCrazyMode(runtime, on ? 1 : 0);
        showTick(_CrazyModeCheck, on);
    } else if (name == "KidsModeButton") {
        const bool on = DataHandler::IsKidsMode(runtime) != 1;
        DataHandler::SetIsKidsMode(runtime, on ? 1 : 0);
        showTick(_KidsModeCheck, on);
    }
}

void ModesPopUpItemManager::ManagerExited() {
    if (framework::GameDirector* director = framework::GameDirector::Instance(GetRuntime()))
        director->resumeTheGame();
}

}  // namespace fairo
