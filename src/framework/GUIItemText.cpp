/*
 * Adjusts a text item once at start, scaling its font size to the screen height and choosing the
 * wide-screen font.
 */
#include "framework/GUIItemText.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/ui/GuiText.h"

namespace framework {

void GUIItemText::OnStart() {
    meGUIItemType = eGUI_ITEM_TYPE::Text;
    engine::GuiText* text = guiText();
    if (!text)
        return;
    const engine::Screen& screen = GetRuntime().GetScreen();
    // Rounds up: size 20 on an 800-pixel-high screen is 20.83, so 21.
    text->fontSize = static_cast<int>(std::ceil(static_cast<float>(screen.Height()) / 768.0f *
                                                static_cast<float>(text->fontSize)));
    if (screen.Width() > kWideScreenPixels) {
        text->font = Ipad3font;
        if (Ipad3fontmaterial)
            text->SetSharedMaterial(Ipad3fontmaterial);
    }
}

}  // namespace framework
