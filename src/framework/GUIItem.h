// One element of a framework screen: a screen-space picture and/or text on the item's object.
// The item knows the screen that owns it and reports selections to it by passing itself; the
// screen decides by the item's object name. Pictures keep their place in the letter-boxed
// viewport: the inset's corner follows the viewport's ratio, the size stays as shown.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"

namespace engine {
class GuiText;
class GuiTexture;
}  // namespace engine

namespace framework {

class GUIItemsManager;

enum class eGUI_ITEM_TYPE : int {
    Image = 0,
    Text = 1,
    Button = 2,
};

class GUIItem : public engine::Component {
  public:
    // A screen this item may lead to; read by the screens, not by the framework.
    std::string _TempScreenToMove;
    // The owning screen; taken from the parent object at initialisation when empty.
    engine::Weak<GUIItemsManager> _guiItemsManager;
    bool _bResizeRelativelyWithScreen = true;
    bool _bMaintainAspectRatio = true;
    eGUI_ITEM_TYPE meGUIItemType = eGUI_ITEM_TYPE::Image;
    // The picture's inset when initialised; width and height at the reference scale.
    float pi_X = 0;
    float pi_Y = 0;
    float pi_Width = 0;
    float pi_Height = 0;
    engine::Rect tempRect;
    bool mbInitialized = false;

    // Captures the picture's inset and finds the owning screen.
    void Init();

    GUIItemsManager* manager() const { return _guiItemsManager.Get(); }
    // The screen-space picture and text on the item's object, when it has them.
    engine::GuiTexture* guiTexture() const;
    engine::GuiText* guiText() const;

  protected:
    // The viewport update: runs only with the viewport service and while the item resizes with
    // the screen; initialises the item the first time it runs.
    void updateViewport();
};

}  // namespace framework
