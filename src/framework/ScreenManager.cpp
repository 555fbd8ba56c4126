/*
 * Switches between screens made from named templates, with at most one live at a time. A request
 * made while a screen is live only remembers the name and starts that screen's exit; the exit
 * callback destroys it and repeats the request, which then finds nothing live and creates the next
 * one. Closing uses the same exit callback, with a flag that makes it remove the manager instead
 * of loading again.
 */
#include "framework/ScreenManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "framework/GUIItemsManager.h"

namespace framework {

void ScreenManager::OnStart() {
    if (!_GUIItmManagerArr.empty())
        LoadScreen(_GUIItmManagerArr.front()._name);
}

void ScreenManager::LoadScreen(const std::string& name) {
    // Remembered before the search and the exit, because the exit callback loads whatever name is
    // stored here.
    mStrNextScreenToLoad = name;
    const auto found =
        std::find_if(_GUIItmManagerArr.begin(), _GUIItmManagerArr.end(),
                     [&name](const ScreenTemplate& screen) { return screen._name == name; });
    if (found == _GUIItmManagerArr.end())
        return;
    if (GUIItemsManager* live = mcurGUIItemsManager.Get()) {
        // Its exit completion goes on with the switch.
        live->SetState(eGUI_ITEMS_MANAGER_STATE::Exiting);
        return;
    }
    engine::SceneObject& screen = GetScene().Instantiate(found->_template, {}, &Object());
    screen.GetTransform().SetRotation({});
    auto* manager = screen.GetComponent<GUIItemsManager>();
    if (!manager) {
        GetRuntime().GetLog().Error("Screen template \"" + name + "\" has no GUIItemsManager");
        // Without a GUIItemsManager the screen could not report its exit, so it is removed and
        // does not become the live one.
        GetRuntime().Destroy(screen);
        return;
    }
    mcurGUIItemsManager = engine::WeakRef(*manager);
    manager->onEnterCompleteCallBack = [this] {
        onEnterCompleteCallBack();
    };
    manager->onExitCompleteCallBack = [this] {
        onExitCompleteCallBack();
    };
    manager->_screenManager = engine::WeakRef(*this);
}

void ScreenManager::onExitCompleteCallBack() {
    if (mbShouldRemove) {
        // The owner is told while the screen and this manager have not yet been destroyed.
        if (onScreenExitComplete)
            onScreenExitComplete();
        destroyLiveScreen();
        GetRuntime().Destroy(Object());
        return;
    }
    // Must come before the load: it resets the live reference, without which LoadScreen would ask
    // the old screen to exit again instead of creating the next.
    destroyLiveScreen();
    LoadScreen(mStrNextScreenToLoad);
}

void ScreenManager::onEnterCompleteCallBack() {
    if (onScreenEntryComplete)
        onScreenEntryComplete();
}

void ScreenManager::destroyLiveScreen() {
    if (GUIItemsManager* live = mcurGUIItemsManager.Get())
        GetRuntime().Destroy(live->Object());
    mcurGUIItemsManager.Reset();
}

void ScreenManager::closeScreenManager() {
    // Set before the exit starts, since a screen without exit animations runs the exit callback
    // inside SetState, and that callback reads the flag.
    mbShouldRemove = true;
    if (GUIItemsManager* live = mcurGUIItemsManager.Get())
        live->SetState(eGUI_ITEMS_MANAGER_STATE::Exiting);
}

// Lets the live screen exit without a successor; the manager stays and can load another screen
// later.
void ScreenManager::closeCurrentItemsManager() {
    if (GUIItemsManager* live = mcurGUIItemsManager.Get()) {
        // Cleared first: a screen without exit animations has left before SetState returns,
        // and its exit would load the remembered screen again.
        mStrNextScreenToLoad.clear();
        live->SetState(eGUI_ITEMS_MANAGER_STATE::Exiting);
    }
}

void ScreenManager::DisableInput() {
    if (GUIItemsManager* live = mcurGUIItemsManager.Get())
        live->DisableAllButtons();
}

void ScreenManager::EnableInput() {
    if (GUIItemsManager* live = mcurGUIItemsManager.Get())
        live->EnableAllButtons();
}

}  // namespace framework
