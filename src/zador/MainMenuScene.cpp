/*
 * Publishes the live menu scene through an instance slot and switches the menu's controls off and
 * on around its pop-ups. Opening a pop-up first disables the buttons of the menu and the place
 * pages, then loads the screen; each pop-up asks the director to resume once it has exited. Asking
 * for the play leads to one scene replacement, whichever caller comes first.
 */
#include "zador/MainMenuScene.h"

#include "engine/core/Runtime.h"
#include "framework/GameDirector.h"
#include "framework/InstanceSlot.h"
#include "framework/ScreenManager.h"
#include "zador/MainMenuItemsManager.h"
#include "zador/MainMenuItemsManagerScroll.h"

namespace fairo {

MainMenuScene* MainMenuScene::Instance(engine::Runtime& runtime) {
    return framework::InstanceSlot<MainMenuScene>::Get(runtime);
}

void MainMenuScene::OnStart() {
    framework::InstanceSlot<MainMenuScene>::Set(GetRuntime(), *this);
}

void MainMenuScene::pauseTheScene() {
    // Either manager may be absent, so each is looked up afresh and skipped when null.
    if (MainMenuItemsManager* menu = MainMenuItemsManager::Instance(GetRuntime()))
        menu->DisableButtons();
    if (MainMenuItemsManagerScroll* pages = MainMenuItemsManagerScroll::Instance(GetRuntime()))
        pages->DisableButtons();
}

void MainMenuScene::resumeTheScene() {
    if (MainMenuItemsManager* menu = MainMenuItemsManager::Instance(GetRuntime()))
        menu->EnableButtons();
    if (MainMenuItemsManagerScroll* pages = MainMenuItemsManagerScroll::Instance(GetRuntime()))
        pages->EnableButtons();
}

void MainMenuScene::showSettings() {
    pauseTheScene();
    if (framework::ScreenManager* screens = _settingsScreenManager.Get())
        screens->LoadScreen("OptOutPopUp");
}

void MainMenuScene::showModes() {
    pauseTheScene();
    if (framework::ScreenManager* screens = _modesScreenManager.Get())
        screens->LoadScreen("ModesPopUp");
}

void MainMenuScene::requestGamePlay() {
    if (playRequested_)
        return;
    // Set before the director is called and not cleared in this class, so a later request returns
    // above.
    playRequested_ = true;
    if (framework::GameDirector* director = framework::GameDirector::Instance(GetRuntime()))
        director->replaceScene("GamePlay");
}

}  // namespace fairo
