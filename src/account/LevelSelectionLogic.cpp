/*
 * Turns pointer input on the hub map into booth taps and decides which booths are open. OnStart
 * sets the locks from guest mode and picks up the saved camera position; OnUpdate then samples the
 * pointer's world position and hold time, and passes the end of a press to Release. Release either
 * closes what is open or looks for the tapped booth, which SelectEntry opens through the home
 * controller on the same object. `isUIOn` decides between the two.
 */
#include "account/LevelSelectionLogic.h"

#include "account/AccountStore.h"
#include "account/CameraControls.h"
#include "account/GuestMode.h"
#include "account/HomeScreenController.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Camera.h"
#include "engine/ui/QuadRenderer.h"
#include "engine/ui/UiSystem.h"

namespace fairo {

namespace {

constexpr std::string_view kCameraPositionKey = "currentCamPos";

// The world rectangle a highlight's quad covers: the booth's tap area.
engine::Rect WorldBounds(const engine::SceneObject& object) {
    const engine::Vec3 centre = object.GetTransform().Position();
    const engine::Vec3 scale = object.GetTransform().LossyScale();
    const auto* quad = object.GetComponent<engine::QuadRenderer>();
    // Without a quad the area is a unit square times the scale: centre (2, 1) and scale (3, 2)
    // give a rectangle from (0.5, 0), 3 wide and 2 high.
    const engine::Vec2 size = quad ? quad->Size() : engine::Vec2{1, 1};
    const float width = size.x * scale.x;
    const float height = size.y * scale.y;
    return {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
}

void ShowHighlight(const LevelList& entry, bool shown) {
    if (engine::SceneObject* highlight = entry.LevelObject.Get())
        highlight->SetActive(shown);
}

}  // namespace

void LevelSelectionLogic::OnStart() {
    IsInteractable = true;
    if (engine::Camera* main = engine::Camera::Main(GetScene()))
        if (auto* controls = main->Object().GetComponent<CameraControls>())
            cam = engine::WeakRef(*controls);
    if (auto* home = Object().GetComponent<HomeScreenController>())
        homeScreenController = engine::WeakRef(*home);

    const AccountStore store(GetRuntime());
    // Only the SaveCurrent mode takes up the position SelectEntry stored; with nothing stored yet,
    // the default stays as it was.
    if (CameraControls* controls = cam.Get();
        controls && controls->cameraPosition == CameraPosition::SaveCurrent)
        if (const auto saved = store.GetVector3(kCameraPositionKey))
            controls->defaultPosition = *saved;

    const bool guest = InGuestMode(store);
    for (LevelList& entry : levelList) entry.unlocked = !guest;
    // Guests get just the entries at positions 1 and 2 of the list, counted from zero; the size
    // check covers a shorter list.
    if (guest)
        for (std::size_t open : {1u, 2u})
            if (open < levelList.size())
                levelList[open].unlocked = true;
    for (const LevelList& entry : levelList)
        if (engine::SceneObject* lock = entry.levelSettings.LevelLocked.Get())
            lock->SetActive(!entry.unlocked);
}

void LevelSelectionLogic::OnUpdate() {
    if (!IsInteractable)
        return;
    const engine::Input& input = GetRuntime().GetInput();
    // The position is taken while the pointer is down, so Release judges the last point sampled
    // during the press.
    if (input.PointerHeld()) {
        if (const CameraControls* controls = cam.Get())
            if (const auto* camera = controls->Object().GetComponent<engine::Camera>())
                touchPos = camera->ScreenToWorldPoint(input.PointerPosition()).XY();
        touchTime += GetRuntime().GetClock().DeltaTime();
    }
    if (input.PointerUp()) {
        Release();
        // Each press is timed from zero; otherwise earlier holds would add up and short taps would
        // stop counting.
        touchTime = 0;
    }
}

void LevelSelectionLogic::ClosePopup() {
    isUIOn = false;
    if (HomeScreenController* home = homeScreenController.Get())
        home->closeAll();
    if (lastclickedIndex >= 0 && lastclickedIndex < static_cast<int>(levelList.size()))
        ShowHighlight(levelList[lastclickedIndex], false);
}

bool LevelSelectionLogic::Tapped(const LevelList& entry) const {
    const engine::SceneObject* highlight = entry.LevelObject.Get();
    // Long holds, such as drags, are not taps: with a `reactTime` of 0.2, a press of 0.15 counts
    // and one of 0.2 does not.
    return highlight && WorldBounds(*highlight).Contains(touchPos) && touchTime < reactTime;
}

void LevelSelectionLogic::Release() {
    // This comes before the widget check, so a release closes an open popup wherever the press
    // began.
    if (isUIOn)
        return ClosePopup();
    // A press that began on a control or a panel was meant for it, not for the booth behind.
    if (GetRuntime().GetService<engine::UiSystem>().PressOnWidget())
        return;
    // The first hit wins where areas overlap. Highlights are hidden on the way, and
    // `lastclickedIndex` stops at the tapped entry, which is how ClosePopup later knows which
    // highlight to hide.
    for (std::size_t i = 0; i < levelList.size(); ++i) {
        const LevelList& entry = levelList[i];
        lastclickedIndex = static_cast<int>(i);
        ShowHighlight(entry, false);
        if (!Tapped(entry))
            continue;
        if (entry.unlocked) {
            SelectEntry(entry);
        } else if (HomeScreenController* home = homeScreenController.Get()) {
            home->ShowLockedMessage();
            // Marks the message as open, so the next release or the back key closes it like a
            // popup.
            isUIOn = true;
        }
        return;
    }
}

void LevelSelectionLogic::SelectEntry(const LevelList& entry) {
    if (HomeScreenController* home = homeScreenController.Get()) {
        home->closeAll();
        // `LevelIndex` 3 opens popup 0 and 9 opens popup 6; an index outside the list opens none.
        const int popup = entry.LevelIndex - 3;
        if (popup >= 0 && popup < static_cast<int>(home->level_popup.size()))
            if (engine::SceneObject* shown = home->level_popup[popup].Get())
                shown->SetActive(true);
    }
    if (const CameraControls* controls = cam.Get())
        AccountStore(GetRuntime())
            .SetVector3(kCameraPositionKey, controls->GetTransform().Position());
    isUIOn = true;
    // Release has just hidden this highlight while searching, so it is shown again here.
    ShowHighlight(entry, true);
}

}  // namespace fairo
