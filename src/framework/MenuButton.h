// A button drawn as an atlas sprite with up to four images (normal, selected, disabled,
// mouse-over; an empty name: no such image) and its own pointer state machine: a press inside
// its rectangle shows the selected image, and releasing it inside calls its callback; a
// release outside calls nothing. The rectangle is centred on the button with the image's size
// (or the touch-area size given), times its scale and its parent's.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/ui/SpriteQuadManager.h"
#include "framework/Delegate.h"
#include "framework/SpriteAtlasDataHandler.h"

namespace framework {

class SpriteData;

struct MenuButtonDef {
    std::string imageNormal;
    std::string imageSelected;
    std::string imageDisabled;
    std::string imageMouseOver;
    int zOrder = 0;
    engine::Weak<engine::SpriteQuadManager> spriteManager;
    engine::Weak<SpriteAtlasDataHandler> atlas;
    // Zero: the image's size.
    engine::Vec2 touchAreaSize;
    bool enabled = true;
};

class MenuButton : public engine::Component {
  public:
    using CallBack = Delegate<>;
    using CallBack1 = Delegate<MenuButton&>;

    // ButtonDeselected is never entered.
    enum class TouchState : int {
        ButtonNormal = 0,
        ButtonPressed = 1,
        ButtonDeselected = 2,
        ButtonDisabled = 3,
        ButtonMouseOver = 4,
    };

    explicit MenuButton(MenuButtonDef def);

    CallBack _buttonPressedCallBack;
    // Called only when the no-argument callback is not set.
    CallBack1 _buttonPressedCallBack1;
    engine::Weak<engine::SpriteQuadManager> mSpriteManager;
    engine::Weak<SpriteAtlasDataHandler> _SpriteAtlasDataHandler;
    std::string _imageNormal;
    std::string _imageSelected;
    std::string _imageDisabled;
    std::string _imageMouseOver;
    int _ZOrder = 0;
    bool _isEnabled = true;
    bool _isTouchEnabled = true;
    bool _isTouchEnable = false;  // touch to be switched on once the pointer is let go
    bool _isVisible = true;
    bool _isInitialized = false;
    bool _isRemoved = false;
    TouchState _touchState = TouchState::ButtonNormal;
    int _tag = 0;
    engine::Vec2 _buttonTouchAreaSize;
    engine::Vec2 _contentSize;

    void setEnable(bool enable);
    void setVisible(bool visible);
    bool isVisible() const { return _isVisible; }
    // Switching touch on while the pointer is held waits for the next frame without it, so
    // that the press in progress cannot act on the button.
    void setTouchEnable(bool enable);
    bool isTouchEnabled() const { return _isTouchEnabled; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    // Relative to the parent's world position (the world position without a parent).
    void setPosition(engine::Vec3 position);
    engine::Vec3 getPosition() const;
    // The current image's width and height in world units.
    engine::Vec2 getContentSize() const;
    void addParent(engine::SceneObject& object);
    // Does nothing on a removed button.
    void changeSprite(const std::string& frameName);
    void destroyButton();

  protected:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    SpriteData* sprite() const;
    void tryInitialise();
    void checkPointer();
    void show(TouchState state, const std::string& image);
};

}  // namespace framework
