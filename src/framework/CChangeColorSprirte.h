// Fades one sprite quad's colour. The colour is written to the quad in its manager, so the
// quad shows it at the next draw.
#pragma once

#include "engine/ui/SpriteQuad.h"
#include "engine/ui/SpriteQuadManager.h"
#include "framework/ActionTarget.h"
#include "framework/CColorAction.h"

namespace framework {

class CChangeColorSprirte : public CColorAction {
  public:
    // The manager holding the quad; the quad itself may be removed meanwhile, and is then no
    // longer written.
    ActionTarget<engine::SpriteQuadManager> _TargetSprite;
    engine::SpriteQuad _TargetQuad;

    static CChangeColorSprirte& create(engine::Scene& scene,
                                       engine::Weak<engine::SpriteQuadManager> pManager,
                                       engine::SpriteQuad pSprite, engine::Color pEndColor,
                                       float pDuration);
    void actionWith(engine::Weak<engine::SpriteQuadManager> pManager, engine::SpriteQuad pSprite,
                    engine::Color pEndColor, float pDuration);

  protected:
    bool readColor(engine::Color& color) override;
    void writeColor(engine::Color color) override;
};

}  // namespace framework
