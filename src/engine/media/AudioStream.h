// A sound made as it plays, such as a video's soundtrack: the audio backend pulls it in the
// mixer's format (interleaved 16-bit stereo at the mixer's rate, MixerFormat.h) a block at a
// time, on whatever thread mixes (the window's audio thread, or the main thread for a mixdown).
#pragma once

#include <cstdint>
#include <span>

namespace engine {

class AudioStream {
  public:
    virtual ~AudioStream() = default;
    // Fills `out` from its start and returns the frames written: all of them while the stream
    // goes on (silence where it has nothing yet), fewer once it has ended.
    virtual std::size_t Read(std::span<std::int16_t> out) = 0;
};

}  // namespace engine
