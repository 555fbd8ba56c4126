/*
 * Fades the ambient light by reading its present colour as the start and writing each new colour
 * back to the render settings.
 */
#include "framework/CScreenChangeColor.h"

#include "engine/core/Runtime.h"

namespace framework {

CScreenChangeColor& CScreenChangeColor::create(engine::Scene& scene, engine::Color pEndColor,
                                               float pDuration) {
    return createAction<CScreenChangeColor>(scene, "CScreenChangeColor",
                                            &CScreenChangeColor::actionWith, pEndColor, pDuration);
}

// Also stores the settings that writeColor() uses, so it must run first. With no target to miss,
// it reports success each time.
bool CScreenChangeColor::readColor(engine::Color& color) {
    mSettings = &GetRuntime().GetService<engine::RenderSettings>();
    color = mSettings->AmbientLight();
    return true;
}

void CScreenChangeColor::writeColor(engine::Color color) {
    // Only reached after runAction(), which found the settings.
    mSettings->SetAmbientLight(color);
}

}  // namespace framework
