// Changes the scene's ambient light colour, as a fade of the whole lit scene; it needs no
// target.
#pragma once

#include "engine/ui/RenderSettings.h"
#include "framework/CColorAction.h"

namespace framework {

class CScreenChangeColor : public CColorAction {
  public:
    static CScreenChangeColor& create(engine::Scene& scene, engine::Color pEndColor,
                                      float pDuration);
    void actionWith(engine::Color pEndColor, float pDuration) { configure(pEndColor, pDuration); }

  protected:
    bool readColor(engine::Color& color) override;
    void writeColor(engine::Color color) override;

  private:
    // Found at runAction(); services live as long as the runtime, and so outlive the action.
    engine::RenderSettings* mSettings = nullptr;
};

}  // namespace framework
