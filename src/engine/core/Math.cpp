#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

Quaternion Quaternion::AngleAxis(float degrees, Vec3 axis) {
    const float len = axis.Length();
    if (len == 0)
        return {};
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::FromEuler(Vec3 degrees) {
    // Applied to a vector: Z, then X, then Y.
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) *
           AngleAxis(degrees.z, {0, 0, 1});
}

Vec3 Quaternion::ToEuler() const {
    // Inverse of FromEuler for the rotation matrix R = Ry * Rx * Rz.
    const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sinX) > 0.99999f) {
        // Gimbal lock: fold Z into Y.
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2.0f * (w * y - x * z), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * kRadToDeg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    auto tidy = [](float a) {
        // Snap float noise so that 90 reads 90, not 89.99999.
        const float r = std::round(a);
        return NormalizeDegrees(std::fabs(a - r) < 1e-3f ? r : a);
    };
    return {tidy(ex), tidy(ey), tidy(ez)};
}

Vec3 Quaternion::Rotate(Vec3 v) const {
    const Vec3 q{x, y, z};
    const Vec3 t = Cross(q, v) * 2.0f;
    return v + t * w + Cross(q, t);
}

Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

}  // namespace engine
