// A WAV file's sound converted by SDL to 16-bit samples of the machine's byte order, at the rate
// and channel count asked for, as the window's mixer and the voice layer take them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Interleaved samples; none, with SDL's reason in `error`, when the file cannot be read.
std::optional<std::vector<std::int16_t>> LoadWavSamples(const std::filesystem::path& file,
                                                        int channels, int rate, std::string& error);

}  // namespace engine
