// A framework screen: a component on the screen's root object whose direct children are its
// items. It plays the items' entry animations and settles when every item that started one has
// arrived, plays their exit animations on request and completes its exit when every item that
// started one has left. Either report is made exactly once, the screen's own hook first, then
// the owner's callback. Selections of the items arrive at OnSelectedEvent.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Weak.h"
#include "framework/Delegate.h"
#include "framework/eGUI_ITEMS_MANAGER_STATE.h"

namespace framework {

class GUIItem;
class ScreenManager;

class GUIItemsManager : public engine::Component {
  public:
    using actionComplete = Delegate<>;

    actionComplete onEnterCompleteCallBack;
    actionComplete onExitCompleteCallBack;
    engine::Weak<ScreenManager> _screenManager;
    eGUI_ITEMS_MANAGER_STATE meState = eGUI_ITEMS_MANAGER_STATE::Enter;
    std::vector<engine::Weak<engine::SceneObject>> mTabButtonArray;
    std::vector<engine::Weak<engine::SceneObject>> _menuItems;
    int numberOfActiveItems = 0;  // items that have finished entering

    // Takes the children as items and starts their entry.
    void Init();
    eGUI_ITEMS_MANAGER_STATE State() const { return meState; }
    void SetState(eGUI_ITEMS_MANAGER_STATE state);

    // Completions handed to the items' animations.
    void OnEnterCallBack(engine::SceneObject& item);
    void OnExitComplete(engine::SceneObject& item);

    void DisableAllButtons() { setButtonsRespond(false); }
    void EnableAllButtons() { setButtonsRespond(true); }
    void setAsTabButton(const std::string& name);
    void setTabButtonActive(int index, bool state);
    void setButtonActive(int index, bool state);

    virtual void ManagerExited() {}
    virtual void ManagerEntered() {}
    virtual void OnSelectedEvent(GUIItem& item);

  protected:
    // A screen used as it is enters as it starts; screens of their own kind call Init from
    // their own start.
    void OnStart() override { Init(); }

  private:
    void UpdateState();
    void reportEntered();
    void reportExited();
    template <class Animation>
    std::vector<Animation*> itemsWith() const;
    void setButtonsRespond(bool flag);
    void setTabDisabled(int index, bool disabled);

    // The items whose entry, or exit, animation is under way.
    int enteringItems_ = 0;
    int exitingItems_ = 0;
};

}  // namespace framework
