/*
 * Keeps a picture placed in the resized viewport. Init captures the inset once and looks up the
 * owning screen on the parent object; updateViewport, run by the derived items each frame, scales
 * the captured corner by the viewport ratio and leaves the shown size alone.
 */
#include "framework/GUIItem.h"

#include "engine/core/Runtime.h"
#include "engine/ui/GuiText.h"
#include "engine/ui/GuiTexture.h"
#include "framework/GUIItemsManager.h"
#include "framework/ResizingDefaultSizes.h"
#include "framework/ResizingViewport.h"

namespace framework {

engine::GuiTexture* GUIItem::guiTexture() const {
    return Object().GetComponent<engine::GuiTexture>();
}

engine::GuiText* GUIItem::guiText() const {
    return Object().GetComponent<engine::GuiText>();
}

void GUIItem::Init() {
    mbInitialized = true;
    if (const engine::GuiTexture* texture = guiTexture()) {
        const engine::Rect inset = texture->PixelRect();
        pi_X = inset.x;
        pi_Y = inset.y;
        pi_Width = inset.width;
        pi_Height = inset.height;
        if (_bResizeRelativelyWithScreen) {
            engine::Runtime& runtime = GetRuntime();
            const ResizingDefaultSizes& reference = ResizingDefaultSizes::Instance(runtime);
            const engine::Screen& screen = runtime.GetScreen();
            // The cast keeps the division in floating point. With a reference width of 1024 on a
            // 2048-pixel screen, a 200-pixel picture is recorded as 100.
            pi_Width *= reference.DefaultResolutionWidth / static_cast<float>(screen.Width());
            pi_Height *= reference.DefaultResolutionHeight / static_cast<float>(screen.Height());
        }
    }
    if (_guiItemsManager.Empty())
        if (engine::SceneObject* parent = Object().Parent())
            if (auto* owner = parent->GetComponent<GUIItemsManager>())
                _guiItemsManager = engine::WeakRef(*owner);
}

void GUIItem::updateViewport() {
    if (!_bResizeRelativelyWithScreen)
        return;
    const ResizingViewport* viewport = ResizingViewport::Instance(GetRuntime());
    if (!viewport)
        return;
    if (!mbInitialized)
        Init();
    engine::GuiTexture* texture = guiTexture();
    if (!texture)
        return;
    const engine::Rect shown = texture->PixelRect();
    // The corner is computed from the captured values, not the shown ones, so the ratio does not
    // compound over frames: 100 at ratio 0.5 gives 50 each time.
    tempRect = {pi_X * viewport->ratio, pi_Y * viewport->ratio, shown.width, shown.height};
    if (shown != tempRect)
        texture->SetPixelRect(tempRect);
}

}  // namespace framework
