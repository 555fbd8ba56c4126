#include "engine/core/Random.h"

namespace engine {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min)
        return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine_);
}

float Random::Range(float min, float max) {
    if (max <= min)
        return min;
    // Draw on a grid that includes both ends, so max itself can come up.
    constexpr std::uint32_t kSteps = 1u << 24;
    const auto step = std::uniform_int_distribution<std::uint32_t>(0, kSteps)(engine_);
    return min + (max - min) * (static_cast<float>(step) / static_cast<float>(kSteps));
}

}  // namespace engine
