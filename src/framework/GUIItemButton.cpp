/*
 * Turns pointer presses into selections and swaps the picture to match the button's state. Each
 * update places the picture first, then handles the pointer: a press is latched in mbMouseClicked,
 * and the release that ends it goes to the owning screen or to the callback. Hover changes are
 * handled only when no release on the picture ended the update early.
 */
#include "framework/GUIItemButton.h"

#include "engine/core/Runtime.h"
#include "engine/ui/GuiTexture.h"
#include "framework/GUIItemsManager.h"

namespace framework {

void GUIItemButton::setCamera(engine::Camera& camera) {
    mCamera = engine::WeakRef(camera);
    updateViewRectOffset(camera);
}

void GUIItemButton::updateViewRectOffset(const engine::Camera& camera) {
    const engine::Screen& screen = GetRuntime().GetScreen();
    // The viewport is a fraction of the screen: x of 0.125 on a 1024-pixel width gives an offset
    // of 128 pixels.
    mViewRectPosOffset = {camera.viewport.x * static_cast<float>(screen.Width()),
                          camera.viewport.y * static_cast<float>(screen.Height()), 0};
}

void GUIItemButton::setDisabled(bool state) {
    mbDisabled = state;
    show(state ? _texDisabledState : _texNormalState);
}

void GUIItemButton::OnStart() {
    meGUIItemType = eGUI_ITEM_TYPE::Button;
    if (mCamera.Empty())
        if (engine::Camera* main = engine::Camera::Main(GetScene()))
            setCamera(*main);
}

void GUIItemButton::OnUpdate() {
    updateViewport();
    handlePointer();
}

bool GUIItemButton::hits(engine::Vec2 pointer, const engine::Camera& camera) const {
    const engine::GuiTexture* texture = guiTexture();
    return texture && texture->HitTest(pointer - mViewRectPosOffset.XY(), camera);
}

void GUIItemButton::handlePointer() {
    const engine::Camera* camera = mCamera.Get();
    if (!camera || mbDisabled || !mbRespondsToInput)
        return;
    // The viewport may have been letter-boxed, or the screen turned, since the camera was set.
    updateViewRectOffset(*camera);
    const engine::Input& input = GetRuntime().GetInput();
    const engine::Vec2 pointer = input.PointerPosition();
    if (input.PointerDown() && !mbMouseClicked && hits(pointer, *camera)) {
        mTouchPos = pointer;
        mbMouseClicked = true;
        show(_texSelectedState);
    } else if (input.PointerUp() && mbMouseClicked) {
        // Cleared before the hit test, so a release off the picture also ends the press.
        mbMouseClicked = false;
        if (hits(pointer, *camera)) {
            // A release 30 pixels from the press goes to the screen if there is one; at 50 or more
            // the callback runs instead, if set.
            const float distance = (pointer - mTouchPos).Length();
            show(_texNormalState);
            // The selection may load another screen; this button's object still lives to the
            // end of the frame.
            if (GUIItemsManager* owner = manager(); owner && distance < kSelectDistance)
                owner->OnSelectedEvent(*this);
            else if (_CallBack)
                _CallBack();
            return;
        }
    }
    const bool over = hits(pointer, *camera);
    if (mbButtonHover && !over) {
        show(_texNormalState);
        mbButtonHover = false;
    } else if (!mbButtonHover && over) {
        // Sliding back on while still pressed brings the selected texture back.
        mbButtonHover = true;
        if (mbMouseClicked)
            show(_texSelectedState);
        else if (_HighLiteOnHover)
            show(_texHoverState);
    }
}

void GUIItemButton::show(const std::string& texture) {
    // A state without a texture of its own keeps the picture as it is.
    if (engine::GuiTexture* picture = guiTexture(); picture && !texture.empty())
        picture->SetTexture(texture);
}

}  // namespace framework
