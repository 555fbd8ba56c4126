/*
 * Runs each fade as an action on a child object created for it, so a fade can be stopped through
 * its holder.
 */
#include "framework/AlphaLayerHandler.h"

#include "engine/core/Runtime.h"
#include "engine/ui/QuadRenderer.h"
#include "framework/CChangeColorMat.h"
#include "framework/ItemAnimationSteps.h"

namespace framework {

void AlphaLayerHandler::changeColorAction(float duration, float alphaValue) {
    StopHolder(fade_);
    const auto* quad = Object().GetComponent<engine::QuadRenderer>();
    if (!quad)
        return;
    engine::SceneObject& holder = GetScene().CreateObject("AlphaLayerFade", &Object());
    fade_ = holder.Handle();
    auto& change = holder.AddComponent<CChangeColorMat>();
    // Works on the shared material, so other quads using it change too. The target colour is white
    // with the given alpha.
    change.actionWith(engine::Weak<engine::Material>(quad->SharedMaterial()), {1, 1, 1, alphaValue},
                      duration);
    change.runAction();
}

}  // namespace framework
