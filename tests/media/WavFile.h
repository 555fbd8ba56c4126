// WAV files for the sound tests: written with the engine's writer, read back as SDL's own
// reader sees them.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include <SDL.h>

#include "engine/media/WavWriter.h"

namespace engine::test {

struct WavFile {
    SDL_AudioSpec format{};
    std::vector<std::int16_t> samples;  // interleaved
};

inline std::optional<WavFile> ReadWav(const std::filesystem::path& file) {
    WavFile wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav.format, &buffer, &length))
        return std::nullopt;
    wav.samples.resize(length / 2);
    std::memcpy(wav.samples.data(), buffer, length);
    SDL_FreeWAV(buffer);
    return wav;
}

inline void WriteWav(const std::filesystem::path& file, int rate, int channels,
                     std::span<const std::int16_t> samples) {
    WavWriter(file, rate, channels).Write(samples);
}

}  // namespace engine::test
