/*
 * Lets CColorAction work on a CLabelAtlas: actionWith records the label and hands the rest to
 * configure, while the two overrides translate colour reads and writes into the label's own getter
 * and setter.
 */
#include "framework/CChangeColorLabelAtlas.h"

namespace framework {

CChangeColorLabelAtlas& CChangeColorLabelAtlas::create(engine::Scene& scene,
                                                       engine::Weak<CLabelAtlas> pLabel,
                                                       engine::Color pEndColor, float pDuration) {
    return createAction<CChangeColorLabelAtlas>(scene, "CChangeColorLabelAtlas",
                                                &CChangeColorLabelAtlas::actionWith,
                                                std::move(pLabel), pEndColor, pDuration);
}

void CChangeColorLabelAtlas::actionWith(engine::Weak<CLabelAtlas> pLabel, engine::Color pEndColor,
                                        float pDuration) {
    _TargetLabel = std::move(pLabel);
    configure(pEndColor, pDuration);
}

// The result tells whether a label was there; on false, `color` is untouched.
bool CChangeColorLabelAtlas::readColor(engine::Color& color) {
    CLabelAtlas* label = _TargetLabel.acquire();
    if (label)
        color = label->getLabelColor();
    return label != nullptr;
}

// A label that is gone makes this a no-op instead of an error.
void CChangeColorLabelAtlas::writeColor(engine::Color color) {
    if (CLabelAtlas* label = _TargetLabel.get())
        label->setLabelColor(color);
}

}  // namespace framework
