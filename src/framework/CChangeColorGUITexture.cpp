/*
 * Connects a GuiTexture to the colour change run by CColorAction. actionWith stores the target and
 * passes the end colour and duration to configure; readColor and writeColor are the only places
 * that touch the picture.
 */
#include "framework/CChangeColorGUITexture.h"

namespace framework {

CChangeColorGUITexture& CChangeColorGUITexture::create(engine::Scene& scene,
                                                       engine::Weak<engine::GuiTexture> pTexture,
                                                       engine::Color pEndColor, float pDuration) {
    return createAction<CChangeColorGUITexture>(scene, "CChangeColorGUITexture",
                                                &CChangeColorGUITexture::actionWith,
                                                std::move(pTexture), pEndColor, pDuration);
}

void CChangeColorGUITexture::actionWith(engine::Weak<engine::GuiTexture> pTexture,
                                        engine::Color pEndColor, float pDuration) {
    _TargetTexture = std::move(pTexture);
    configure(pEndColor, pDuration);
}

// Without a texture it returns false and leaves `color` as the caller had it, so the value counts
// only after true.
bool CChangeColorGUITexture::readColor(engine::Color& color) {
    const engine::GuiTexture* texture = _TargetTexture.acquire();
    if (texture)
        color = texture->GetColor();
    return texture != nullptr;
}

// Looks the target up at each write, because the picture may vanish between steps.
void CChangeColorGUITexture::writeColor(engine::Color color) {
    if (engine::GuiTexture* texture = _TargetTexture.get())
        texture->SetColor(color);
}

}  // namespace framework
