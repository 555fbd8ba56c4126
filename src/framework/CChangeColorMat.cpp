/*
 * Lets CColorAction work on a Material, whose colour is a plain field read and assigned directly.
 * The material is held through a weak handle, so this action does not keep it alive.
 */
#include "framework/CChangeColorMat.h"

namespace framework {

CChangeColorMat& CChangeColorMat::create(engine::Scene& scene,
                                         engine::Weak<engine::Material> pMaterial,
                                         engine::Color pEndColor, float pDuration) {
    return createAction<CChangeColorMat>(scene, "CChangeColorMat", &CChangeColorMat::actionWith,
                                         std::move(pMaterial), pEndColor, pDuration);
}

void CChangeColorMat::actionWith(engine::Weak<engine::Material> pMaterial, engine::Color pEndColor,
                                 float pDuration) {
    _TargetMaterial = std::move(pMaterial);
    configure(pEndColor, pDuration);
}

// False means there was no material and `color` was not set.
bool CChangeColorMat::readColor(engine::Color& color) {
    const engine::Material* material = _TargetMaterial.acquire();
    if (material)
        color = material->color;
    return material != nullptr;
}

// Skips the write once the material no longer exists.
void CChangeColorMat::writeColor(engine::Color color) {
    if (engine::Material* material = _TargetMaterial.get())
        material->color = color;
}

}  // namespace framework
