// A two-state toggle: two menu buttons at one place, one shown at a time. A tap on the shown
// one swaps them and calls the toggle's callback. `currentToggleIndex` is 0 while the first
// button is shown and 1 while the second is; a toggle started at index 0 shows the second.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Weak.h"
#include "engine/ui/SpriteQuadManager.h"
#include "framework/Delegate.h"
#include "framework/MenuButton.h"
#include "framework/SpriteAtlasDataHandler.h"

namespace framework {

struct MenuToggleButtonDef {
    std::string toggleImage1;
    std::string toggleImage2;
    std::string disabledImage1;
    std::string disabledImage2;
    int zOrder = 0;
    engine::Weak<engine::SpriteQuadManager> spriteManager;
    engine::Weak<SpriteAtlasDataHandler> atlas;
    int startToggleIndex = 0;
};

class MenuToggleButton : public engine::Component {
  public:
    using CallBack = Delegate<>;

    engine::Weak<MenuButton> toggleButton1;
    engine::Weak<MenuButton> toggleButton2;
    int currentToggleIndex = 0;
    CallBack toggleButtonCallback;

    // On a new object named "ToggleButton".
    static MenuToggleButton& createToggleButton(engine::Scene& scene, MenuToggleButtonDef def,
                                                CallBack toggleButtonCallBack);
    void create(MenuToggleButtonDef def, CallBack toggleButtonCallBack);

    void toggleButton();
    void buttonSelected();
    void removeButton();
    engine::Vec2 getButtonWidthHeight() const;
    float getButtonWidth() const { return getButtonWidthHeight().x; }
    float getButtonHeight() const { return getButtonWidthHeight().y; }
    int getCurrentToggleIndex() const { return currentToggleIndex; }
    void addParent(engine::SceneObject& object);
    void setPosition(engine::Vec3 position);
    void setLayer(int layer);
    // These act only when the value differs from the first button's, and then on both.
    void setTouchEnable(bool enable);
    void setVisible(bool visible);
    void setEnable(bool enable);
    bool isTouchEnabled() const;
    bool isVisible() const;
    void setTag(int tag);
    int getTag() const;

  private:
    template <class Apply>
    void onBoth(Apply apply);
};

}  // namespace framework
