/*
 * Draws a button through a SpriteData component on its own object and turns pointer input into
 * states, images and a callback. OnCreate sets up the sprite; OnUpdate then repeats tryInitialise
 * until the sprite is ready and a size is known, and from then on calls checkPointer instead.
 * State changes made by the pointer or by setEnable go through show, which sets `_touchState`
 * first and the image second. setEnable and setVisible store their flags even before the sprite is
 * ready, and tryInitialise applies them.
 */
#include "framework/MenuButton.h"

#include "engine/core/Runtime.h"
#include "framework/AtlasPlacement.h"
#include "framework/CommonData.h"
#include "framework/SpriteData.h"

namespace framework {

MenuButton::MenuButton(MenuButtonDef def)
    : mSpriteManager(std::move(def.spriteManager)),
      _SpriteAtlasDataHandler(std::move(def.atlas)),
      _imageNormal(std::move(def.imageNormal)),
      _imageSelected(std::move(def.imageSelected)),
      _imageDisabled(std::move(def.imageDisabled)),
      _imageMouseOver(std::move(def.imageMouseOver)),
      _ZOrder(def.zOrder),
      _isEnabled(def.enabled),
      _buttonTouchAreaSize(def.touchAreaSize) {}

void MenuButton::OnCreate() {
    // A button that starts disabled but has no disabled image gets the normal one here, and enters
    // ButtonDisabled only when tryInitialise calls setEnable.
    const bool startsDisabled = !_isEnabled && !_imageDisabled.empty();
    auto& image = Object().AddComponent<SpriteData>();
    image.mSpriteManager = mSpriteManager;
    image._SpriteAtlasDataHandler = _SpriteAtlasDataHandler;
    image._ZOrder = _ZOrder;
    image._SpriteFrameName = startsDisabled ? _imageDisabled : _imageNormal;
    if (startsDisabled)
        _touchState = TouchState::ButtonDisabled;
}

SpriteData* MenuButton::sprite() const {
    return Object().GetComponent<SpriteData>();
}

engine::Vec2 MenuButton::getContentSize() const {
    const SpriteData* image = sprite();
    const engine::SpriteQuadManager* manager = mSpriteManager.Get();
    return image && manager ? manager->Size(image->_Sprite) : engine::Vec2{};
}

void MenuButton::OnUpdate() {
    if (!_isRemoved) {
        if (!_isInitialized)
            tryInitialise();
        else
            checkPointer();
    }
    // Done after checkPointer, so a button whose touch was pending does not read the pointer in
    // this update.
    if (_isTouchEnable && !_isTouchEnabled) {
        _isTouchEnabled = true;
        _isTouchEnable = false;
    }
}

void MenuButton::tryInitialise() {
    const SpriteData* image = sprite();
    if (!image || !image->_Sprite)
        return;
    const engine::Vec2 size = _buttonTouchAreaSize.x > 0 && _buttonTouchAreaSize.y > 0
                                  ? _buttonTouchAreaSize
                                  : getContentSize();
    // `_contentSize` starts at zero, so while the size is still zero the button stays
    // uninitialised and the next update tries again.
    if (size == _contentSize)
        return;
    _contentSize = size;
    _isInitialized = true;
    setEnable(_isEnabled);
    setVisible(_isVisible);
}

void MenuButton::checkPointer() {
    if (_touchState == TouchState::ButtonDisabled || !_isTouchEnabled)
        return;
    // The button's own scale times that of its direct parent, without higher ancestors: a 2 by 1
    // button at scale 1.5 under a parent at scale 2 reacts over 6 by 3.
    engine::Vec3 scale = GetTransform().LocalScale();
    if (const engine::SceneObject* parent = Object().Parent())
        scale = engine::Scaled(scale, parent->GetTransform().LocalScale());
    const engine::Rect area = CommonData::getBoundingBox(
        GetTransform().Position(), {_contentSize.x * scale.x, _contentSize.y * scale.y});
    const bool inside = CommonData::isMouseTouchInsideRect(GetScene(), area);
    const engine::Input& input = GetRuntime().GetInput();
    const bool hasMouseOver = !_imageMouseOver.empty();
    switch (_touchState) {
        case TouchState::ButtonNormal:
            if (inside && input.PointerDown())
                show(TouchState::ButtonPressed, _imageSelected);
            else if (inside && hasMouseOver)
                show(TouchState::ButtonMouseOver, _imageMouseOver);
            break;
        case TouchState::ButtonPressed:
            // Leaving the rectangle while pressed changes nothing; the place of the release
            // decides, so the pointer may slide out and back in and still trigger the callback.
            if (!input.PointerUp())
                break;
            if (inside) {
                if (_buttonPressedCallBack)
                    _buttonPressedCallBack();
                else if (_buttonPressedCallBack1)
                    _buttonPressedCallBack1(*this);
                // The callback may have removed or disabled this button.
                if (_isRemoved || _touchState == TouchState::ButtonDisabled)
                    break;
            }
            if (inside && hasMouseOver)
                show(TouchState::ButtonMouseOver, _imageMouseOver);
            else
                show(TouchState::ButtonNormal, _imageNormal);
            break;
        case TouchState::ButtonMouseOver:
            if (inside && input.PointerDown())
                show(TouchState::ButtonPressed, _imageSelected);
            else if (!inside)
                show(TouchState::ButtonNormal, _imageNormal);
            break;
        case TouchState::ButtonDeselected:
        case TouchState::ButtonDisabled:
            break;
    }
}

void MenuButton::show(TouchState state, const std::string& image) {
    _touchState = state;
    changeSprite(image);
}

// An empty name leaves the image as it is, although show has already changed the state: a button
// without a selected image still becomes ButtonPressed.
void MenuButton::changeSprite(const std::string& frameName) {
    SpriteData* image = sprite();
    if (_isRemoved || !image || frameName.empty())
        return;
    image->changeSprite(frameName);
    image->setVisible(_isVisible);
}

void MenuButton::setEnable(bool enable) {
    _isEnabled = enable;
    if (!sprite())
        return;
    if (enable) {
        // Only a disabled button is set back, so enabling an enabled one does not interrupt a
        // press or a mouse-over.
        if (_touchState == TouchState::ButtonDisabled)
            show(TouchState::ButtonNormal, _imageNormal);
        return;
    }
    show(TouchState::ButtonDisabled, _imageDisabled.empty() ? _imageNormal : _imageDisabled);
}

void MenuButton::setVisible(bool visible) {
    _isVisible = visible;
    if (SpriteData* image = sprite())
        image->setVisible(visible);
}

void MenuButton::setTouchEnable(bool enable) {
    if (enable && !_isTouchEnabled && GetRuntime().GetInput().PointerHeld()) {
        _isTouchEnable = true;
        return;
    }
    _isTouchEnabled = enable;
    _isTouchEnable = false;
}

void MenuButton::setPosition(engine::Vec3 position) {
    placeByParent(Object(), position);
}

engine::Vec3 MenuButton::getPosition() const {
    const engine::Vec3 world = GetTransform().Position();
    const engine::SceneObject* parent = Object().Parent();
    // Only the parent's position is subtracted, not its rotation or scale: a button at (5, 2, 0)
    // under a parent at (3, 2, 0) gives (2, 0, 0).
    return parent ? world - parent->GetTransform().Position() : world;
}

void MenuButton::addParent(engine::SceneObject& object) {
    attachToParent(Object(), object);
}

// Takes the button out of use but leaves its object for the caller to destroy, as removeChildAt
// does. The flag makes OnUpdate skip the pointer handling, and lets checkPointer notice a removal
// made by the button's own callback.
void MenuButton::destroyButton() {
    _touchState = TouchState::ButtonDisabled;
    _isRemoved = true;
    Object().SetParent(nullptr);
    if (SpriteData* image = sprite())
        image->removeSprite();
}

}  // namespace framework
