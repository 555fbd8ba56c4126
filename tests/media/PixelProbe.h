// Reading pixels of a headless picture in screen coordinates (origin bottom left), for tests
// that check what was drawn without depending on the font's exact pixels.
#pragma once

#include <SDL.h>

#include "engine/core/Math.h"

namespace fairo::test {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

inline Rgb PixelAt(const SDL_Surface& surface, int x, int yFromBottom) {
    const int y = surface.h - 1 - yFromBottom;
    const auto* row = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch;
    const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(p, surface.format, &r, &g, &b);
    return {r, g, b};
}

inline bool Near(Rgb a, Rgb b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// How many pixels inside `area` are close to `colour`.
inline int CountNear(const SDL_Surface& surface, const engine::Rect& area, Rgb colour,
                     int tolerance = 40) {
    int count = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x)
            if (x >= 0 && y >= 0 && x < surface.w && y < surface.h &&
                Near(PixelAt(surface, x, y), colour, tolerance))
                ++count;
    return count;
}

}  // namespace fairo::test
