/*
 * Records a picture's inset at start, filling in a missing width or height from the texture, then
 * sets the inset to the recorded one times the viewport's ratio on each update. The recorded
 * numbers are in reference pixels and are not changed by the updates, so the ratio does not
 * compound.
 */
#include "framework/ResizingGUITexture.h"

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "framework/ResizingDefaultSizes.h"
#include "framework/ResizingViewport.h"

namespace framework {

void ResizingGUITexture::OnStart() {
    if (myTexture.Empty())
        if (auto* own = Object().GetComponent<engine::GuiTexture>())
            myTexture = engine::WeakRef(*own);
    engine::GuiTexture* texture = myTexture.Get();
    if (!texture)
        return;
    const engine::Rect inset = texture->PixelRect();
    pi_X = inset.x;
    pi_Y = inset.y;
    pi_Width = inset.width;
    pi_Height = inset.height;
    // A side below one pixel counts as not authored; each side is filled in separately.
    if (pi_Width >= 1 && pi_Height >= 1)
        return;
    engine::Runtime& runtime = GetRuntime();
    const auto size = runtime.GetService<engine::Resources>().PictureSize(texture->Texture());
    if (!size)
        return;
    const ResizingDefaultSizes& reference = ResizingDefaultSizes::Instance(runtime);
    const engine::Screen& screen = runtime.GetScreen();
    // Divides out the screen scale that the updates multiply in: with a reference width of 735 on
    // a screen 1470 wide, a 200-pixel texture is recorded as 100, and a ratio of 2 shows it at 200
    // again.
    if (pi_Width < 1)
        pi_Width = reference.DefaultResolutionWidth / static_cast<float>(screen.Width()) * size->x;
    if (pi_Height < 1)
        pi_Height =
            reference.DefaultResolutionHeight / static_cast<float>(screen.Height()) * size->y;
}

void ResizingGUITexture::OnUpdate() {
    const ResizingViewport* viewport = ResizingViewport::Instance(GetRuntime());
    engine::GuiTexture* texture = myTexture.Get();
    if (!viewport || !texture)
        return;
    const float ratio = viewport->ratio;
    tempRect = {pi_X * ratio, pi_Y * ratio, pi_Width * ratio, pi_Height * ratio};
    if (texture->PixelRect() != tempRect)
        texture->SetPixelRect(tempRect);
}

}  // namespace framework
