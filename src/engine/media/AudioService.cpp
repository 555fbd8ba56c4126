/*
 * Keeps the sounds of one runtime by name and measures each one as it is added. AddClip has
 * Resources load the WAV file through a callback, which walks the file's RIFF chunks for the
 * length. Only the path and the length are stored, so a backend that needs samples must read the
 * file itself. FindClip then serves the sources from the map.
 */
#include "engine/media/AudioService.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/media/HeadlessAudioBackend.h"

namespace engine {

namespace {

// Puts the highest byte in first, so the result is the same on any machine: 44 AC 00 00 in hex
// gives 44100. The cast keeps bytes above 127 from being sign-extended.
std::uint32_t LittleEndian32(const char* bytes) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[i]);
    return v;
}

// Seconds of sound in a RIFF WAV file: the data chunk's size over the format's byte rate.
std::optional<double> WavLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, 12> riff{};
    if (!in.read(riff.data(), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::uint32_t byteRate = 0;
    std::array<char, 8> header{};
    while (in.read(header.data(), header.size())) {
        const std::uint32_t size = LittleEndian32(header.data() + 4);
        if (std::memcmp(header.data(), "fmt ", 4) == 0 && size >= 16) {
            std::array<char, 16> format{};
            in.read(format.data(), format.size());
            // Stays 0 until a format chunk is read, so a data chunk that comes first gives no
            // length. With 176400 bytes a second, 352800 bytes of data last 2 seconds.
            byteRate = LittleEndian32(format.data() + 8);
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            if (byteRate == 0)
                return std::nullopt;
            return static_cast<double>(size) / byteRate;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);  // chunks are padded to even sizes
        }
    }
    return std::nullopt;
}

}  // namespace

AudioService::AudioService(Runtime& runtime)
    : runtime_(runtime), backend_(std::make_unique<HeadlessAudioBackend>(runtime.GetClock())) {}

bool AudioService::AddClip(const std::string& name) {
    auto clip = runtime_.GetService<Resources>().Load<AudioClip>(
        name, "wav", runtime_.GetLog(),
        [&name](const std::filesystem::path& file, Log& log) -> std::optional<AudioClip> {
            const std::optional<double> length = WavLength(file);
            if (!length) {
                log.Warning("Cannot read the sound " + file.string());
                return std::nullopt;
            }
            return AudioClip{name, file, *length};
        });
    if (!clip)
        return false;
    // Adding a name again replaces its clip; a failed load returns earlier and leaves the old one.
    clips_[name] = std::move(*clip);
    return true;
}

const AudioClip* AudioService::FindClip(const std::string& name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace engine
