// Where speech comes from: mono 16-bit samples at 48 kHz (VoiceFormat.h), taken as they are
// captured.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Microphone {
  public:
    virtual ~Microphone() = default;
    // Every sample captured since the last call, appended to `out`.
    virtual void Take(std::vector<std::int16_t>& out) = 0;
};

}  // namespace engine
