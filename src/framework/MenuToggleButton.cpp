/*
 * Builds a toggle from two ordinary menu buttons and keeps one of them shown. A tap on either
 * button arrives in buttonSelected, which swaps them through toggleButton and then reports to the
 * owner. The buttons are held weakly, so the methods check that a button still exists before using
 * it.
 */
#include "framework/MenuToggleButton.h"

#include "framework/AtlasPlacement.h"
#include "framework/MenuButtonManager.h"

namespace framework {

MenuToggleButton& MenuToggleButton::createToggleButton(engine::Scene& scene,
                                                       MenuToggleButtonDef def,
                                                       CallBack toggleButtonCallBack) {
    auto& toggle = scene.CreateObject("ToggleButton").AddComponent<MenuToggleButton>();
    toggle.create(std::move(def), std::move(toggleButtonCallBack));
    return toggle;
}

void MenuToggleButton::create(MenuToggleButtonDef def, CallBack toggleButtonCallBack) {
    MenuButtonManager& manager = MenuButtonManager::sharedManager(GetScene());
    auto make = [&](const std::string& image, const std::string& disabled, const char* name) {
        // Normal and selected share one image, so selecting a button does not change its picture;
        // the change comes from the swap.
        MenuButton& button =
            manager.createMenuItem({.imageNormal = image,
                                    .imageSelected = image,
                                    .imageDisabled = disabled,
                                    .imageMouseOver = "",
                                    .zOrder = def.zOrder,
                                    .spriteManager = def.spriteManager,
                                    .atlas = def.atlas,
                                    .touchAreaSize = {},
                                    .enabled = true},
                                   MenuButton::CallBack([self = engine::WeakRef(*this)] {
                                       // The button's callback holds the toggle weakly, so a tap
                                       // that comes after the toggle is gone does nothing.
                                       if (MenuToggleButton* toggle = self.Get())
                                           toggle->buttonSelected();
                                   }));
        button.Object().SetName(name);
        button.addParent(Object());
        return engine::WeakRef(button);
    };
    toggleButton1 = make(def.toggleImage1, def.disabledImage1, "ToggleButton_1");
    toggleButton2 = make(def.toggleImage2, def.disabledImage2, "ToggleButton_2");
    currentToggleIndex = def.startToggleIndex;
    // Both buttons were created enabled; this first swap leaves one in use. It also flips the
    // index: a start value of 0 shows the second button and becomes 1, a start value of 1 shows
    // the first and becomes 0.
    toggleButton();
    GetTransform().SetPosition({});
    toggleButtonCallback = std::move(toggleButtonCallBack);
}

// Swaps the buttons without calling toggleButtonCallback, so setup and swaps made from code are
// not reported.
void MenuToggleButton::toggleButton() {
    MenuButton* first = toggleButton1.Get();
    MenuButton* second = toggleButton2.Get();
    // A swap needs both buttons; when one is gone the index keeps its value too.
    if (!first || !second)
        return;
    // The index names the button shown now, and each branch brings up the other one. A value other
    // than 0 or 1 matches neither branch and changes nothing.
    if (currentToggleIndex == 1) {
        first->setTouchEnable(true);
        first->setVisible(true);
        second->setTouchEnable(false);
        second->setVisible(false);
        currentToggleIndex = 0;
    } else if (currentToggleIndex == 0) {
        second->setTouchEnable(true);
        second->setVisible(true);
        first->setTouchEnable(false);
        first->setVisible(false);
        currentToggleIndex = 1;
    }
}

void MenuToggleButton::buttonSelected() {
    // The swap comes first, so a callback that asks for getCurrentToggleIndex gets the new state.
    toggleButton();
    if (toggleButtonCallback)
        toggleButtonCallback();
}

void MenuToggleButton::removeButton() {
    MenuButtonManager& manager = MenuButtonManager::sharedManager(GetScene());
    // The loop goes over pointers to the members, so that Reset empties the members themselves.
    // The toggle and its object stay; afterwards the setters find no button and the getters give
    // zero or false.
    for (auto* slot : {&toggleButton1, &toggleButton2}) {
        if (MenuButton* button = slot->Get())
            manager.removeChild(*button);
        slot->Reset();
    }
}

// The first button's size stands for the whole toggle, even while the second is shown; zero once
// the first is gone.
engine::Vec2 MenuToggleButton::getButtonWidthHeight() const {
    const MenuButton* first = toggleButton1.Get();
    return first ? first->getContentSize() : engine::Vec2{};
}

void MenuToggleButton::addParent(engine::SceneObject& object) {
    Object().SetParent(&object);
}

void MenuToggleButton::setPosition(engine::Vec3 position) {
    placeByParent(Object(), position);
}

void MenuToggleButton::setLayer(int layer) {
    Object().SetLayer(layer);
    onBoth([layer](MenuButton& b) { b.Object().SetLayer(layer); });
}

// Applies a change to each button that still exists, shown or hidden, so the hidden one is up to
// date when the next swap brings it up.
template <class Apply>
void MenuToggleButton::onBoth(Apply apply) {
    for (const auto* slot : {&toggleButton1, &toggleButton2})
        if (MenuButton* button = slot->Get())
            apply(*button);
}

void MenuToggleButton::setTouchEnable(bool enable) {
    if (enable != isTouchEnabled())
        onBoth([enable](MenuButton& b) { b.setTouchEnable(enable); });
}

void MenuToggleButton::setVisible(bool visible) {
    if (visible != isVisible())
        onBoth([visible](MenuButton& b) { b.setVisible(visible); });
}

void MenuToggleButton::setEnable(bool enable) {
    const MenuButton* first = toggleButton1.Get();
    if (first && enable != first->_isEnabled)
        onBoth([enable](MenuButton& b) { b.setEnable(enable); });
}

bool MenuToggleButton::isTouchEnabled() const {
    const MenuButton* first = toggleButton1.Get();
    return first && first->isTouchEnabled();
}

bool MenuToggleButton::isVisible() const {
    const MenuButton* first = toggleButton1.Get();
    return first && first->isVisible();
}

void MenuToggleButton::setTag(int tag) {
    onBoth([tag](MenuButton& b) { b.setTag(tag); });
}

int MenuToggleButton::getTag() const {
    const MenuButton* first = toggleButton1.Get();
    // 0 can mean a missing first button as well as a tag of 0.
    return first ? first->getTag() : 0;
}

}  // namespace framework
