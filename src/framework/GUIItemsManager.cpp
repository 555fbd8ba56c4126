/*
 * Drives a screen through entering, settled, exiting and exit complete. SetState runs the work of
 * the new state at once; the animations then call back per item, and the last callback moves the
 * screen on and reports it. Buttons and tabs are reached through weak handles to the children, so
 * items destroyed meanwhile are passed over.
 */
#include "framework/GUIItemsManager.h"

#include "engine/core/Runtime.h"
#include "framework/GUIItemButton.h"
#include "framework/MenuItemEntryAnim.h"
#include "framework/MenuItemExitAnim.h"

namespace framework {

void GUIItemsManager::Init() {
    numberOfActiveItems = 0;
    // Items are collected anew on each call, but the tab list is not cleared here.
    _menuItems.clear();
    for (engine::SceneObject* child : Object().Children()) _menuItems.push_back(child->Handle());
    // Without entry animations the screen is already settled, and its callback made, when this
    // returns.
    SetState(eGUI_ITEMS_MANAGER_STATE::Enter);
}

void GUIItemsManager::SetState(eGUI_ITEMS_MANAGER_STATE state) {
    meState = state;
    UpdateState();
}

template <class Animation>
std::vector<Animation*> GUIItemsManager::itemsWith() const {
    std::vector<Animation*> found;
    for (const auto& item : _menuItems)
        if (engine::SceneObject* o = item.Get())
            if (auto* animation = o->GetComponent<Animation>())
                found.push_back(animation);
    return found;
}

void GUIItemsManager::UpdateState() {
    // The counts are taken before any animation starts, and a screen without animated items
    // settles, or leaves, at once.
    if (meState == eGUI_ITEMS_MANAGER_STATE::Enter) {
        const auto entries = itemsWith<MenuItemEntryAnim>();
        enteringItems_ = static_cast<int>(entries.size());
        if (entries.empty()) {
            reportEntered();
            return;
        }
        for (MenuItemEntryAnim* entry : entries)
            entry->beginAnimationWithCallBack(
                [this](engine::SceneObject& item) { OnEnterCallBack(item); });
    } else if (meState == eGUI_ITEMS_MANAGER_STATE::Exiting) {
        // An item still entering stops where it is and leaves from there.
        for (MenuItemEntryAnim* entry : itemsWith<MenuItemEntryAnim>()) entry->stopAllActions();
        // Only items with an exit animation are waited for; the others do not hold up the exit.
        const auto exits = itemsWith<MenuItemExitAnim>();
        exitingItems_ = static_cast<int>(exits.size());
        if (exits.empty()) {
            reportExited();
            return;
        }
        for (MenuItemExitAnim* exit : exits)
            exit->beginAnimationWithCallBack(
                [this](engine::SceneObject& item) { OnExitComplete(item); });
    }
}

void GUIItemsManager::OnEnterCallBack(engine::SceneObject&) {
    // Drops an entry completion that arrives after the screen has begun to exit, so it cannot
    // settle a leaving screen.
    if (meState != eGUI_ITEMS_MANAGER_STATE::Enter)
        return;
    ++numberOfActiveItems;
    // With three entering items the count goes 2, 1, 0, and the third arrival reports.
    if (--enteringItems_ <= 0)
        reportEntered();
}

void GUIItemsManager::OnExitComplete(engine::SceneObject&) {
    if (meState != eGUI_ITEMS_MANAGER_STATE::Exiting)
        return;
    --numberOfActiveItems;
    if (--exitingItems_ <= 0)
        reportExited();
}

void GUIItemsManager::reportEntered() {
    // The state changes before the hook and the callback run, so both already see the screen as
    // settled.
    SetState(eGUI_ITEMS_MANAGER_STATE::Settled);
    ManagerEntered();
    if (onEnterCompleteCallBack)
        onEnterCompleteCallBack();
}

void GUIItemsManager::reportExited() {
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

// Tab indices follow the order of these calls, the first name found becoming 0. Call it after Init
// has collected the items; an unknown name adds nothing and takes no index.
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

// The state is passed on unchanged as the disabled flag: true disables the button, the opposite
// sense to setButtonActive.
void GUIItemsManager::setTabButtonActive(int index, bool state) {
    setTabDisabled(index, state);
}

void GUIItemsManager::setButtonActive(int index, bool state) {
    setTabDisabled(index, !state);
}

}  // namespace framework
