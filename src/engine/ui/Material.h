// What a quad is drawn with: a tint colour and a main texture, with the offset and scale that
// pick the part of the texture shown. Quads share a material by holding the same one, so a
// change of its colour shows on every quad that uses it.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

struct Material {
    Color color;
    std::string texture;
    Vec2 textureOffset;
    Vec2 textureScale{1, 1};
};

}  // namespace engine
