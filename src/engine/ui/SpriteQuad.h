// A quad of a sprite-quad manager, held by value: the index of its slot and the slot's
// generation, so that a handle to a removed quad reads as gone even once its slot is reused.
// Also the value types quads are made from: pixel rectangles of a texture, texture-coordinate
// rectangles and named frame animations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct SpriteQuad {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: no quad

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(SpriteQuad, SpriteQuad) = default;
};

// A rectangle of a texture in pixels, measured from the texture's top-left corner, as atlas
// tools write them.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A part of a texture in texture coordinates (0 to 1, origin at the bottom left): its lower-left
// corner and its size.
struct UvRect {
    Vec2 origin;
    Vec2 size{1, 1};

    friend bool operator==(const UvRect&, const UvRect&) = default;
};

// Frames shown one after another on a quad, `fps` a second (0: the first frame stays). A pass
// shows every frame once; `loopCycles` −1 repeats passes without end, n ≥ 0 plays n + 1 passes.
struct QuadAnimation {
    std::string name;
    std::vector<UvRect> frames;
    int fps = 0;
    int loopCycles = -1;
};

}  // namespace engine
