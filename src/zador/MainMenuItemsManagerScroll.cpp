/*
 * Lets the player page through the places and starts the play with the chosen one. Each frame
 * compares the current page with the last one handled and, on a change, swaps the menu's
 * background picture and starts its fade. A click goes through PlaceOf to choosePlace, which
 * stores the place and closes both the menu and these pages. The picture belongs to
 * MainMenuItemsManager, so page changes wait until it has been looked up at the end of the first
 * frame.
 */
#include "zador/MainMenuItemsManagerScroll.h"

#include <charconv>

#include "engine/core/Runtime.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Camera.h"
#include "engine/ui/GuiTexture.h"
#include "framework/GUIItem.h"
#include "framework/InstanceSlot.h"
#include "framework/ScreenManager.h"
#include "zador/MainMenuItemsManager.h"
#include "zador/MainMenuScene.h"
#include "zador/SoundManager.h"
#include "zador/ZadorKeys.h"

namespace fairo {

namespace {

constexpr int kPlaces = 4;

}  // namespace

MainMenuItemsManagerScroll* MainMenuItemsManagerScroll::Instance(engine::Runtime& runtime) {
    return framework::InstanceSlot<MainMenuItemsManagerScroll>::Get(runtime);
}

// Button names count from 1 and places from 0: "ButtonArea_3" gives 2. "ButtonArea_0",
// "ButtonArea_5" and "ButtonArea_2b" give nothing, as the number must fill the rest of the name
// and lie in 1 to 4.
std::optional<int> MainMenuItemsManagerScroll::PlaceOf(const std::string& name) {
    constexpr std::string_view kPrefix = "ButtonArea_";
    if (!name.starts_with(kPrefix))
        return std::nullopt;
    int number = 0;
    const char* begin = name.data() + kPrefix.size();
    const char* end = name.data() + name.size();
    const auto [at, error] = std::from_chars(begin, end, number);
    if (error != std::errc() || at != end || number < 1 || number > kPlaces)
        return std::nullopt;
    return number - 1;
}

void MainMenuItemsManagerScroll::OnCreate() {
    framework::InstanceSlot<MainMenuItemsManagerScroll>::Set(GetRuntime(), *this);
}

void MainMenuItemsManagerScroll::OnStart() {
    InitScroll();
    miCurrentPageNo = _CurPage;
    // The pages wait for the player's choice. At the end of the first frame the menu's
    // background picture is theirs to change.
    AtEndOfFrame([this] {
        const MainMenuItemsManager* menu = MainMenuItemsManager::Instance(GetRuntime());
        if (!menu)
            return;
        for (const engine::SceneObject* child : menu->Object().Children())
            if (child->Name() == "BgImage")
                if (auto* picture = child->GetComponent<engine::GuiTexture>()) {
                    mBG = engine::WeakRef(*picture);
                    BgLoaded = true;
                }
    });
}

void MainMenuItemsManagerScroll::OnUpdate() {
    // The content moves in fractions of the viewport: one pixel of drag moves it one pixel.
    if (const engine::Camera* camera = engine::Camera::Main(GetScene()))
        if (const float width = camera->PixelRect().width; width > 0)
            _Sensitivity = 1 / width;
    miCurrentPageNo = _CurPage;
    // A page change seen before the picture is known is not lost: miOldPageNo stays as it was, and
    // the change is applied once BgLoaded is true.
    if (miCurrentPageNo == miOldPageNo || !BgLoaded)
        return;
    miOldPageNo = miCurrentPageNo;
    // Pages count from 1. Page 0 would turn into a huge unsigned index, which the size check below
    // rejects; the fade runs all the same.
    const auto index = static_cast<std::size_t>(miCurrentPageNo - 1);
    if (engine::GuiTexture* bg = mBG.Get(); bg && index < _BGTex.size())
        bg->SetTexture(_BGTex[index]);
    if (MainMenuItemsManager* menu = MainMenuItemsManager::Instance(GetRuntime()))
        menu->FadeBGBack();
}

void MainMenuItemsManagerScroll::choosePlace(int place) {
    // Stored before anything closes, because GamePlayScene::OnStart reads this key to build the
    // place.
    GetRuntime().GetService<engine::Preferences>().SetInt(ZadorKeys::CurrentGameMode, place);
    if (MainMenuItemsManager* menu = MainMenuItemsManager::Instance(GetRuntime()))
        menu->LoadGamePlay();
    if (framework::ScreenManager* screens = _screenManager.Get())
        screens->closeScreenManager();
}

void MainMenuItemsManagerScroll::OnSelectedEvent(framework::GUIItem& item) {
    if (State() != framework::eGUI_ITEMS_MANAGER_STATE::Settled)
        return;
    const std::string& name = item.Object().Name();
    // Looser than PlaceOf: "ButtonArea_9" makes the click sound but chooses nothing.
    if (name.find("ButtonArea") == std::string::npos)
        return;
    WithSound(GetRuntime(), &SoundManager::ButtonClickSound);
    if (const auto place = PlaceOf(name))
        choosePlace(*place);
}

// Unlike the item overload it checks no state and plays no sound, and it logs the stored place
// even when the name matched none.
void MainMenuItemsManagerScroll::OnSelectedEvent(engine::SceneObject& object) {
    const auto place = PlaceOf(object.Name());
    if (place)
        choosePlace(*place);
    GetRuntime().GetLog().Info("check = " +
                               std::to_string(GetRuntime().GetService<engine::Preferences>().GetInt(
                                   ZadorKeys::CurrentGameMode)));
}

// The menu's own ManagerExited makes the same request.
void MainMenuItemsManagerScroll::ManagerExited() {
    if (MainMenuScene* menu = MainMenuScene::Instance(GetRuntime()))
        menu->requestGamePlay();
}

void MainMenuItemsManagerScroll::DisableButtons() {
    DisableAllButtons();
    _isActive = false;
}

void MainMenuItemsManagerScroll::EnableButtons() {
    EnableAllButtons();
    _isActive = true;
}

}  // namespace fairo
