/*
 * Loads a whole WAV file through SDL, converts it in a byte buffer and copies the result out as
 * 16-bit samples. Each failing SDL call stores its message in error before returning none.
 */
#include "engine/media/WavSamples.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

namespace engine {

std::optional<std::vector<std::int16_t>> LoadWavSamples(const std::filesystem::path& file,
                                                        int channels, int rate,
                                                        std::string& error) {
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &format, &buffer, &length)) {
        error = SDL_GetError();
        return std::nullopt;
    }
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(channels), rate) < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(buffer);
        return std::nullopt;
    }
    // SDL converts in place and may need more room than the source on the way, up to len_mult
    // times its length.
    std::vector<Uint8> bytes(static_cast<std::size_t>(length) * std::max(cvt.len_mult, 1));
    std::memcpy(bytes.data(), buffer, length);
    SDL_FreeWAV(buffer);
    std::size_t converted = length;
    // When the file already has the wanted format, the bytes are used as they are and converted
    // stays at length.
    if (cvt.needed) {
        cvt.buf = bytes.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            error = SDL_GetError();
            return std::nullopt;
        }
        converted = static_cast<std::size_t>(cvt.len_cvt);
    }
    const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(channels);
    // The integer division drops an incomplete last frame: 10 bytes of stereo at 4 bytes a frame
    // give 2 frames, so 4 samples.
    std::vector<std::int16_t> samples(converted / frameBytes * static_cast<std::size_t>(channels));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    return samples;
}

}  // namespace engine
