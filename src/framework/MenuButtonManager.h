// The shared registry of a scene's menu buttons, on an object named "MenuButtonsHandler": it
// makes buttons (each on an object of its own, named "MenuButton") and removes them.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Weak.h"
#include "framework/MenuButton.h"

namespace framework {

class MenuButtonManager : public engine::Component {
  public:
    // In creation order.
    std::vector<engine::Weak<MenuButton>> mArrMenuButton;

    static MenuButtonManager& sharedManager(engine::Scene& scene);

    // Registers the button; its tag becomes −1.
    void addChild(MenuButton& button);
    // Destroys the button and its object; an index outside the list is ignored.
    void removeChildAt(std::size_t index);
    // The same for a registered button; others are ignored.
    void removeChild(MenuButton& button);

    MenuButton& createMenuItem(MenuButtonDef def);
    MenuButton& createMenuItem(MenuButtonDef def, MenuButton::CallBack callBack);
    MenuButton& createMenuItem(MenuButtonDef def, MenuButton::CallBack1 callBack);
};

}  // namespace framework
