/*
 * Hands out a loaded WAV file as if it were being captured now. Each Take works out how many
 * samples are due since the start and appends those not yet handed out, wrapping round at the
 * file's end.
 */
#include "engine/media/FileMicrophone.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/media/VoiceFormat.h"
#include "engine/media/WavSamples.h"

namespace engine {

std::unique_ptr<FileMicrophone> FileMicrophone::Open(const std::filesystem::path& file,
                                                     const Clock& clock, std::string& error) {
    auto samples = LoadWavSamples(file, 1, voice::kRate, error);
    if (!samples)
        return nullptr;
    // Take divides by the sample count, so an empty file must be refused here.
    if (samples->empty()) {
        error = "the file holds no sound";
        return nullptr;
    }
    return std::unique_ptr<FileMicrophone>(new FileMicrophone(std::move(*samples), clock));
}

FileMicrophone::FileMicrophone(std::vector<std::int16_t> samples, const Clock& clock)
    : samples_(std::move(samples)), clock_(clock), startTime_(clock.UnscaledTime()) {}

void FileMicrophone::Take(std::vector<std::int16_t>& out) {
    // Counting from the start, not from the last call, keeps rounding from adding up: at 48 kHz,
    // 0.5 s makes 24000 due, whatever the calls before.
    const auto due =
        static_cast<std::int64_t>(std::floor((clock_.UnscaledTime() - startTime_) * voice::kRate));
    const auto length = static_cast<std::int64_t>(samples_.size());
    for (; taken_ < due; ++taken_)
        out.push_back(samples_[static_cast<std::size_t>(taken_ % length)]);
}

}  // namespace engine
