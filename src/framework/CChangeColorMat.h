// Changes a material's colour, and so the colour of every quad drawn with it.
#pragma once

#include "engine/ui/Material.h"
#include "framework/ActionTarget.h"
#include "framework/CColorAction.h"

namespace framework {

class CChangeColorMat : public CColorAction {
  public:
    ActionTarget<engine::Material> _TargetMaterial;

    static CChangeColorMat& create(engine::Scene& scene, engine::Weak<engine::Material> pMaterial,
                                   engine::Color pEndColor, float pDuration);
    void actionWith(engine::Weak<engine::Material> pMaterial, engine::Color pEndColor,
                    float pDuration);

  protected:
    bool readColor(engine::Color& color) override;
    void writeColor(engine::Color color) override;
};

}  // namespace framework
