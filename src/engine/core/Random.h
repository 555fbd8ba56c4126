// Seedable random numbers of one runtime.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(std::uint32_t seed = std::random_device{}()) : engine_(seed) {}
    void Seed(std::uint32_t seed) { engine_.seed(seed); }

    // An integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // A float in [min, max], both ends included.
    float Range(float min, float max);
    // A float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
    std::mt19937& Engine() { return engine_; }

  private:
    std::mt19937 engine_;
};

}  // namespace engine
