// Changes the colour of a screen-space picture; a picture destroyed during the change is no
// longer written, and the change still completes.
#pragma once

#include "engine/ui/GuiTexture.h"
#include "framework/ActionTarget.h"
#include "framework/CColorAction.h"

namespace framework {

class CChangeColorGUITexture : public CColorAction {
  public:
    ActionTarget<engine::GuiTexture> _TargetTexture;

    static CChangeColorGUITexture& create(engine::Scene& scene,
                                          engine::Weak<engine::GuiTexture> pTexture,
                                          engine::Color pEndColor, float pDuration);
    void actionWith(engine::Weak<engine::GuiTexture> pTexture, engine::Color pEndColor,
                    float pDuration);

  protected:
    bool readColor(engine::Color& color) override;
    void writeColor(engine::Color color) override;
};

}  // namespace framework
