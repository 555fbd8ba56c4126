// Reading what a run heard: a 16-bit PCM WAV file's samples, mixed down to mono, and the
// frequency that dominates a stretch of them (Goertzel's single-frequency power over a scan,
// refined around the strongest), with its level. Header only, standard library only, for the
// tests and the end-to-end checker alike.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <optional>
#include <span>
#include <vector>

namespace fairo::testing {

struct MonoSound {
    int rate = 0;
    std::vector<float> samples;  // full scale 1
};

// None unless the file is a 16-bit PCM WAV.
inline std::optional<MonoSound> ReadWavMono(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    auto u16 = [&](std::size_t at) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                          (static_cast<unsigned char>(bytes[at + 1]) << 8));
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    int channels = 0;
    MonoSound sound;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = u32(at + 4);
        const std::size_t body = at + 8;
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (u16(body) != 1 || u16(body + 14) != 16)
                return std::nullopt;
            channels = u16(body + 2);
            sound.rate = static_cast<int>(u32(body + 4));
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0 && channels > 0) {
            const std::size_t end = std::min<std::size_t>(bytes.size(), body + size);
            const std::size_t frameBytes = 2 * static_cast<std::size_t>(channels);
            for (std::size_t frame = body; frame + frameBytes <= end; frame += frameBytes) {
                float sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += static_cast<std::int16_t>(u16(frame + 2 * c)) / 32768.0f;
                sound.samples.push_back(sum / static_cast<float>(channels));
            }
            return sound;
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

// The power of one frequency in the samples.
inline double GoertzelPower(std::span<const float> samples, int rate, double frequency) {
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * frequency / rate);
    double previous = 0;
    double older = 0;
    for (const float sample : samples) {
        const double current = sample + coefficient * previous - older;
        older = previous;
        previous = current;
    }
    return previous * previous + older * older - coefficient * previous * older;
}

// The strongest frequency from 50 Hz to 4 kHz, to a quarter of a hertz.
inline double DominantFrequency(std::span<const float> samples, int rate) {
    auto strongest = [&](double from, double to, double step) {
        double best = from;
        double bestPower = -1;
        for (double f = from; f <= to; f += step) {
            const double power = GoertzelPower(samples, rate, f);
            if (power > bestPower) {
                bestPower = power;
                best = f;
            }
        }
        return best;
    };
    const double coarse = strongest(50, 4000, 5);
    return strongest(coarse - 5, coarse + 5, 0.25);
}

// Root mean square, full scale 1.
inline double Level(std::span<const float> samples) {
    double sum = 0;
    for (const float sample : samples) sum += static_cast<double>(sample) * sample;
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

}  // namespace fairo::testing
