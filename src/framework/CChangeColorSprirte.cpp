/*
 * Lets CColorAction work on one quad of a SpriteQuadManager. The target has two parts, a weak
 * handle to the manager and the quad's own handle, and colours are read and written through the
 * manager.
 */
#include "framework/CChangeColorSprirte.h"

namespace framework {

CChangeColorSprirte& CChangeColorSprirte::create(engine::Scene& scene,
                                                 engine::Weak<engine::SpriteQuadManager> pManager,
                                                 engine::SpriteQuad pSprite,
                                                 engine::Color pEndColor, float pDuration) {
    return createAction<CChangeColorSprirte>(scene, "CChangeColotSprirte",
                                             &CChangeColorSprirte::actionWith, std::move(pManager),
                                             pSprite, pEndColor, pDuration);
}

void CChangeColorSprirte::actionWith(engine::Weak<engine::SpriteQuadManager> pManager,
                                     engine::SpriteQuad pSprite, engine::Color pEndColor,
                                     float pDuration) {
    _TargetSprite = std::move(pManager);
    // Kept by value and meaningful only together with the manager stored above.
    _TargetQuad = pSprite;
    configure(pEndColor, pDuration);
}

bool CChangeColorSprirte::readColor(engine::Color& color) {
    const engine::SpriteQuadManager* manager = _TargetSprite.acquire();
    // The order matters: the manager is tested before it is asked about the quad, and the colour
    // is read only for a quad it has. Otherwise `color` stays unchanged.
    if (!manager || !manager->Has(_TargetQuad))
        return false;
    color = manager->GetColor(_TargetQuad);
    return true;
}

void CChangeColorSprirte::writeColor(engine::Color color) {
    if (engine::SpriteQuadManager* manager = _TargetSprite.get())
        manager->SetColor(_TargetQuad, color);
}

}  // namespace framework
