/*
 * Picks one of two flat arrow pictures at each update from the object's yaw, +x within 90° of
 * 180°.
 */
#include "zador/WindArrow.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/GuiTexture.h"

namespace fairo {

void WindArrow::OnUpdate() {
    if (auto* picture = Object().GetComponent<engine::GuiTexture>()) {
        const float turn = GetTransform().LocalEulerAngles().y;
        picture->SetTexture(std::fabs(turn - 180) < 90 ? _towardsPlusX : _towardsMinusX);
    }
}

}  // namespace fairo
