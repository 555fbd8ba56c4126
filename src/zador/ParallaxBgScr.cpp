/*
 * Scrolls a material's texture by rewriting its x offset at each update. The start finds the
 * material, on the object's own quad if none was given, and turns the speed factor into tSpeed.
 * That value is a step per update when scrolling steadily and a scale on the x position when
 * following an object.
 */
#include "zador/ParallaxBgScr.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/ui/QuadRenderer.h"

namespace fairo {

namespace {

constexpr float kSpeedPerFactor = 0.0005f;

float Fraction(float v) {
    // Floor rounds down, so negative input also lands between 0 and 1: -0.25 gives 0.75.
    return v - std::floor(v);
}

}  // namespace

void ParallaxBgScr::OnStart() {
    if (!meshMaterial)
        if (auto* quad = Object().GetComponent<engine::QuadRenderer>())
            meshMaterial = quad->SharedMaterial();
    if (meshMaterial)
        meshMaterial->textureOffset = {0, 0};
    tSpeed = _fspeedFactor * kSpeedPerFactor;
}

void ParallaxBgScr::OnUpdate() {
    if (_bContiniousScroll) {
        mfdist += tSpeed;
        uvPosition.x = Fraction(mfdist);
    } else {
        const engine::SceneObject* followed = _goPlayerObjectTransform.Get();
        const float x = (followed ? *followed : Object()).GetTransform().Position().x;
        const float a = Fraction(x * tSpeed);
        if (a - previousPos > 0) {
            // Moves halfway to the new value, which eases the motion: from 0.4 towards 0.6 gives
            // 0.5.
            uvPosition.x = (a + previousPos) * 0.5f;
            previousPos = uvPosition.x;
        } else {
            uvPosition.x = 1;
            previousPos = a;
        }
    }
    uvPosition.y = 0;
    if (meshMaterial)
        meshMaterial->textureOffset = uvPosition;
}

}  // namespace fairo
