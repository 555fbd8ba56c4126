/*
 * Creates menu buttons, keeps weak references to them in a list and removes them again. The
 * createMenuItem overloads with a callback build on the plain one, which registers the button
 * through addChild; removal by button finds the index and goes through removeChildAt.
 */
#include "framework/MenuButtonManager.h"

#include "engine/core/Runtime.h"
#include "framework/SharedComponent.h"

namespace framework {

MenuButtonManager& MenuButtonManager::sharedManager(engine::Scene& scene) {
    return sharedComponent<MenuButtonManager>(scene, "MenuButtonsHandler");
}

void MenuButtonManager::addChild(MenuButton& button) {
    // Overwrites an earlier tag, so a tag has to be set after the button is registered.
    button.setTag(-1);
    mArrMenuButton.push_back(engine::WeakRef(button));
}

void MenuButtonManager::removeChildAt(std::size_t index) {
    if (index >= mArrMenuButton.size())
        return;
    // A button already gone leaves just its entry to erase. The entries behind it move down by
    // one, so an index held elsewhere shifts.
    if (MenuButton* button = mArrMenuButton[index].Get()) {
        button->destroyButton();
        GetRuntime().Destroy(button->Object());
    }
    mArrMenuButton.erase(mArrMenuButton.begin() + static_cast<std::ptrdiff_t>(index));
}

void MenuButtonManager::removeChild(MenuButton& button) {
    for (std::size_t i = 0; i < mArrMenuButton.size(); ++i)
        if (mArrMenuButton[i].Get() == &button) {
            removeChildAt(i);
            return;
        }
}

MenuButton& MenuButtonManager::createMenuItem(MenuButtonDef def) {
    auto& button = GetScene().CreateObject("MenuButton").AddComponent<MenuButton>(std::move(def));
    addChild(button);
    return button;
}

MenuButton& MenuButtonManager::createMenuItem(MenuButtonDef def, MenuButton::CallBack callBack) {
    MenuButton& button = createMenuItem(std::move(def));
    button._buttonPressedCallBack = std::move(callBack);
    return button;
}

MenuButton& MenuButtonManager::createMenuItem(MenuButtonDef def, MenuButton::CallBack1 callBack) {
    MenuButton& button = createMenuItem(std::move(def));
    button._buttonPressedCallBack1 = std::move(callBack);
    return button;
}

}  // namespace framework
