// Four floats, for colours carried along a straight line (red, green, blue, alpha as x, y, z, w).
#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace framework {

struct Vec4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    static constexpr Vec4 From(engine::Color c) { return {c.r, c.g, c.b, c.a}; }
    constexpr engine::Color ToColor() const { return {x, y, z, w}; }

    friend constexpr Vec4 operator+(Vec4 a, Vec4 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vec4 operator-(Vec4 a, Vec4 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vec4 operator*(Vec4 a, float s) {
        return {a.x * s, a.y * s, a.z * s, a.w * s};
    }
    friend constexpr bool operator==(Vec4, Vec4) = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z + w * w); }
};

}  // namespace framework
