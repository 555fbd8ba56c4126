// A 16-bit PCM WAV file written as the sound comes: samples are appended, and each Flush rewrites
// the header's sizes, so that after every flush the file on disk is a whole WAV of everything
// written so far, even if the program is stopped before the writer closes. The format's 32-bit
// sizes hold about 6 hours of CD-quality stereo; samples past that are dropped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>

namespace engine {

class WavWriter {
  public:
    // Throws std::runtime_error when the file cannot be made.
    WavWriter(const std::filesystem::path& file, int sampleRate, int channels);
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter();

    // Interleaved samples: one per channel for each frame.
    void Write(std::span<const std::int16_t> samples);
    void Flush();

  private:
    std::ofstream out_;
    std::uint32_t dataBytes_ = 0;
};

}  // namespace engine
