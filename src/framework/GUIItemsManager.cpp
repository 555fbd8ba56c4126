#include "framework/GUIItemsManager.h"

#include "engine/core/Runtime.h"
#include "framework/GUIItemButton.h"
#include "framework/MenuItemEntryAnim.h"
#include "framework/MenuItemExitAnim.h"

namespace framework {

void GUIItemsManager::Init() {
    numberOfActiveItems = 0;
    _menuItems.clear();
    for (engine::SceneObject* child : Object().Children()) _menuItems.push_back(child->Handle());
    SetState(eGUI_ITEMS_MANAGER_STATE::Enter);
}

void GUIItemsManager::SetState(eGUI_ITEMS_MANAGER_STATE state) {
    meState = state;
    UpdateState();
}

void GUIItemsManager::UpdateState() {
    // The counts are taken before any animation starts: one that finishes at once (no easing,
    // no delay) reports inside its start.
    if (meState == eGUI_ITEMS_MANAGER_STATE::Enter) {
        std::vector<MenuItemEntryAnim*> entries;
        for (const auto& item : _menuItems)
            if (engine::SceneObject* o = item.Get())
                if (auto* entry = o->GetComponent<MenuItemEntryAnim>())
                    entries.push_back(entry);
        enteringItems_ = static_cast<int>(entries.size());
        if (entries.empty()) {
            SetState(eGUI_ITEMS_MANAGER_STATE::Settled);
            ManagerEntered();
            if (onEnterCompleteCallBack)
                onEnterCompleteCallBack();
            return;
        }
        for (MenuItemEntryAnim* entry : entries)
            entry->beginAnimationWithCallBack(
                [this](engine::SceneObject& item) { OnEnterCallBack(item); });
    } else if (meState == eGUI_ITEMS_MANAGER_STATE::Exiting) {
        std::vector<MenuItemExitAnim*> exits;
        for (const auto& item : _menuItems)
            if (engine::SceneObject* o = item.Get()) {
                // An item still entering stops where it is and leaves from there.
                if (auto* entry = o->GetComponent<MenuItemEntryAnim>())
                    entry->stopAllActions();
                if (auto* exit = o->GetComponent<MenuItemExitAnim>())
                    exits.push_back(exit);
            }
        exitingItems_ = static_cast<int>(exits.size());
        if (exits.empty()) {
            SetState(eGUI_ITEMS_MANAGER_STATE::ExitComplete);
            ManagerExited();
            if (onExitCompleteCallBack)
                onExitCompleteCallBack();
            return;
        }
        for (MenuItemExitAnim* exit : exits)
            exit->beginAnimationWithCallBack(
                [this](engine::SceneObject& item) { OnExitComplete(item); });
    }
}

void GUIItemsManager::OnEnterCallBack(engine::SceneObject&) {
    if (meState != eGUI_ITEMS_MANAGER_STATE::Enter)
        return;
    ++numberOfActiveItems;
    if (--enteringItems_ > 0)
        return;
    SetState(eGUI_ITEMS_MANAGER_STATE::Settled);
    ManagerEntered();
    if (onEnterCompleteCallBack)
        onEnterCompleteCallBack();
}

void GUIItemsManager::OnExitComplete(engine::SceneObject&) {
    if (meState != eGUI_ITEMS_MANAGER_STATE::Exiting)
        return;
    --numberOfActiveItems;
    if (--exitingItems_ > 0)
        return;
    SetState(eGUI_ITEMS_MANAGER_STATE::ExitComplete);
    ManagerExited();
    if (onExitCompleteCallBack)
        onExitCompleteCallBack();
}

void GUIItemsManager::OnSelectedEvent(GUIItem& item) {
    GetRuntime().GetLog().Info("------- IN base Class.. GUI item selected : " +
                               item.Object().Name());
}

void GUIItemsManager::setButtonsRespond(bool flag) {
    for (const auto& item : _menuItems)
        if (engine::SceneObject* o = item.Get())
            if (auto* button = o->GetComponent<GUIItemButton>())
                button->setRespondToInput(flag);
}

void GUIItemsManager::setAsTabButton(const std::string& name) {
    for (const auto& item : _menuItems)
        if (engine::SceneObject* o = item.Get(); o && o->Name() == name) {
            mTabButtonArray.push_back(item);
            return;
        }
}

void GUIItemsManager::setTabDisabled(int index, bool disabled) {
    if (index < 0 || index >= static_cast<int>(mTabButtonArray.size()))
        return;
    if (engine::SceneObject* o = mTabButtonArray[static_cast<std::size_t>(index)].Get())
        if (auto* button = o->GetComponent<GUIItemButton>())
            button->setDisabled(disabled);
}

void GUIItemsManager::setTabButtonActive(int index, bool state) {
    setTabDisabled(index, state);
}

void GUIItemsManager::setButtonActive(int index, bool state) {
    setTabDisabled(index, !state);
}

}  // namespace framework
