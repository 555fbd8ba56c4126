#include "engine/ui/GuiTexture.h"

namespace engine {

bool GuiTexture::HitTest(Vec2 screenPoint) const {
    return pixelRect_.Contains(screenPoint);
}

}  // namespace engine
