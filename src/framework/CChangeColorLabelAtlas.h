// Fades an atlas label's colour: every glyph quad is recoloured at each step.
#pragma once

#include "framework/ActionTarget.h"
#include "framework/CColorAction.h"
#include "framework/CLabelAtlas.h"

namespace framework {

class CChangeColorLabelAtlas : public CColorAction {
  public:
    ActionTarget<CLabelAtlas> _TargetLabel;

    static CChangeColorLabelAtlas& create(engine::Scene& scene, engine::Weak<CLabelAtlas> pLabel,
                                          engine::Color pEndColor, float pDuration);
    void actionWith(engine::Weak<CLabelAtlas> pLabel, engine::Color pEndColor, float pDuration);

  protected:
    bool readColor(engine::Color& color) override;
    void writeColor(engine::Color color) override;
};

}  // namespace framework
