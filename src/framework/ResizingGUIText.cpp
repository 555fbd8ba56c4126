/*
 * Reads the text's authored pixel offset once at start, then writes that offset times the
 * viewport's ratio on each update. Scaling from the remembered value keeps the ratio from
 * compounding frame after frame.
 */
#include "framework/ResizingGUIText.h"

#include "engine/core/SceneObject.h"
#include "framework/ResizingViewport.h"

namespace framework {

void ResizingGUIText::OnStart() {
    if (myText.Empty())
        if (auto* own = Object().GetComponent<engine::GuiText>())
            myText = engine::WeakRef(*own);
    if (const engine::GuiText* text = myText.Get()) {
        pi_X = text->pixelOffset.x;
        pi_Y = text->pixelOffset.y;
    }
}

void ResizingGUIText::OnUpdate() {
    const ResizingViewport* viewport = ResizingViewport::Instance(GetRuntime());
    engine::GuiText* text = myText.Get();
    // Until a viewport has started there is no ratio, and the text keeps its offset.
    if (!viewport || !text)
        return;
    tempRect.x = pi_X * viewport->ratio;
    tempRect.y = pi_Y * viewport->ratio;
    const engine::Vec2 offset{tempRect.x, tempRect.y};
    if (text->pixelOffset != offset)
        text->pixelOffset = offset;
}

}  // namespace framework
