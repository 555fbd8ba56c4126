/*
 * Shows the stored switch states, answers clicks by button name and closes the menu when a place
 * has been chosen. The switches live in the preferences as 0 for on and 1 for off, so a missing
 * key means on. MainMenuItemsManagerScroll calls in from outside: FadeBGBack when its page
 * changes, and LoadGamePlay after a choice, whose closing ends in ManagerExited and a request to
 * MainMenuScene for the play. Other objects find the menu through Instance, which OnStart fills.
 */
#include "zador/MainMenuItemsManager.h"

#include "engine/core/Runtime.h"
#include "engine/store/Preferences.h"
#include "engine/ui/GuiTexture.h"
#include "framework/CCallFuncWithObj.h"
#include "framework/CChangeColorGUITexture.h"
#include "framework/CSequence.h"
#include "framework/GUIItem.h"
#include "framework/GUIItemButton.h"
#include "framework/InstanceSlot.h"
#include "framework/ScreenManager.h"
#include "zador/MainMenuScene.h"
#include "zador/SoundManager.h"
#include "zador/ZadorKeys.h"

namespace fairo {

namespace {

// Handed to the same ChangeBG as the places 0 to 3, so it must stay apart from them.
constexpr int kMenuMusic = 10;
// Both colours are the same grey, so only the opacity moves, from full to none.
constexpr engine::Color kFadeFrom{0.125f, 0.125f, 0.125f, 1};
constexpr engine::Color kFadeTo{0.125f, 0.125f, 0.125f, 0};
constexpr float kFadeSeconds = 0.5f;

void ShowTexture(const engine::Weak<engine::GuiTexture>& icon, const std::string& texture) {
    if (engine::GuiTexture* picture = icon.Get())
        picture->SetTexture(texture);
}

}  // namespace

MainMenuItemsManager* MainMenuItemsManager::Instance(engine::Runtime& runtime) {
    return framework::InstanceSlot<MainMenuItemsManager>::Get(runtime);
}

void MainMenuItemsManager::OnStart() {
    engine::Runtime& runtime = GetRuntime();
    runtime.GetLog().Info("StartEntered");
    framework::InstanceSlot<MainMenuItemsManager>::Set(runtime, *this);
    Init();
    if (SoundManager* sounds = SoundManager::instance(runtime))
        sounds->ChangeBG(kMenuMusic);
    // Static, so it stays false when the menu is built again.
    _isFirstTimeloading = false;
    // The settings button is enabled only when isOptOutReq is set before the start.
    if (engine::SceneObject* settings = _SettingBtm.Get())
        if (auto* button = settings->GetComponent<framework::GUIItemButton>())
            button->setDisabled(!isOptOutReq);
    // Has to follow ChangeBG: the new clip needs the restart.
    WithSound(runtime, &SoundManager::ChangeAudioStatus);
    showSwitch(ZadorKeys::MusicStatus, "Music", _MusicDummy, _MusicOn, _MusicOff);
    showSwitch(ZadorKeys::SoundStatus, "Sound", _SoundDummy, _SoundOn, _SoundOff);
}

void MainMenuItemsManager::showSwitch(std::string_view key, const char* what,
                                      const engine::Weak<engine::GuiTexture>& icon,
                                      const std::string& onTexture, const std::string& offTexture) {
    const bool off = GetRuntime().GetService<engine::Preferences>().GetInt(key) != 0;
    ShowTexture(icon, off ? offTexture : onTexture);
    GetRuntime().GetLog().Info(std::string(what) + (off ? " Off" : " On"));
}

void MainMenuItemsManager::flip(std::string_view key, const char* what,
                                const engine::Weak<engine::GuiTexture>& icon,
                                const std::string& onTexture, const std::string& offTexture) {
    auto& prefs = GetRuntime().GetService<engine::Preferences>();
    // A stored 1 means off, so a click then writes 0 and shows the on picture; the first click on
    // a missing key writes 1. The key is written before ChangeAudioStatus is called, so that the
    // new state is already in the store.
    const bool turnOn = prefs.GetInt(key) == 1;
    GetRuntime().GetLog().Info(std::string(what) + (turnOn ? " On" : " Off"));
    prefs.SetInt(key, turnOn ? 0 : 1);
    ShowTexture(icon, turnOn ? onTexture : offTexture);
    WithSound(GetRuntime(), &SoundManager::ChangeAudioStatus);
}

void MainMenuItemsManager::OnSelectedEvent(framework::GUIItem& item) {
    // Clicks while the screen is not settled, such as during its exit, are dropped without a
    // sound.
    if (State() != framework::eGUI_ITEMS_MANAGER_STATE::Settled)
        return;
    engine::Runtime& runtime = GetRuntime();
    WithSound(runtime, &SoundManager::ButtonClickSound);
    const std::string& name = item.Object().Name();
    if (name == "ReturnToMenu") {
        runtime.GetLog().Info("ReturnToMenu");
    } else if (name == mModesButtonName) {
        if (MainMenuScene* menu = MainMenuScene::Instance(runtime))
            menu->showModes();
        // With the pages asked for, the menu's own buttons go quiet until EnableButtons is called.
        DisableButtons();
    } else if (name == "MusicButton") {
        flip(ZadorKeys::MusicStatus, "Music", _MusicDummy, _MusicOn, _MusicOff);
    } else if (name == "SoundButton") {
        flip(ZadorKeys::SoundStatus, "Sound", _SoundDummy, _SoundOn, _SoundOff);
    } else if (name == "OptOutSetting") {
        if (MainMenuScene* menu = MainMenuScene::Instance(runtime))
            menu->showSettings();
    }
}

void MainMenuItemsManager::ManagerEntered() {
    GetRuntime().GetLog().Info("ManagerEntered");
}

void MainMenuItemsManager::ManagerExited() {
    if (MainMenuScene* menu = MainMenuScene::Instance(GetRuntime()))
        menu->requestGamePlay();
}

void MainMenuItemsManager::LoadGamePlay() {
    DisableButtons();
    if (framework::ScreenManager* screens = _screenManager.Get())
        screens->closeCurrentItemsManager();
}

void MainMenuItemsManager::FadeBGBack() {
    engine::GuiTexture* back = _BGBack.Get();
    if (!back)
        return;
    back->SetColor(kFadeFrom);
    engine::Scene& scene = GetScene();
    // The holder carries the running sequence and is referred to weakly, so the callback checks
    // for null before destroying it.
    engine::SceneObject& holder = scene.CreateObject("BGFade");
    mAnimation = engine::WeakRef(holder);
    auto& fade = framework::CChangeColorGUITexture::create(scene, engine::WeakRef(*back), kFadeTo,
                                                           kFadeSeconds);
    auto& done = framework::CCallFuncWithObj::create(
        scene,
        [](engine::SceneObject* animation) {
            if (animation)
                animation->GetRuntime().Destroy(*animation);
        },
        mAnimation);
    // The order matters: the fade comes first, because done destroys the holder the sequence runs
    // on.
    framework::CSequence::create(holder, {fade, done}).runAction();
}

// mbisActive mirrors the state of the buttons, so both are changed together here and in
// EnableButtons.
void MainMenuItemsManager::DisableButtons() {
    DisableAllButtons();
    mbisActive = false;
}

void MainMenuItemsManager::EnableButtons() {
    EnableAllButtons();
    mbisActive = true;
}

}  // namespace fairo
