/*
 * Cuts the microphone's samples into whole frames on each Capture call, gauges their level and
 * encodes them while transmission is on. Samples short of a frame stay in pending_ for the next
 * call.
 */
#include "engine/media/VoiceRecorder.h"

#include <cmath>
#include <span>

#include "engine/media/VoiceFormat.h"

namespace engine {

namespace {

float RootMeanSquare(std::span<const std::int16_t> frame) {
    double sum = 0;
    for (const std::int16_t sample : frame) {
        // Full scale becomes 1, so a steady sample value of 328 gives about 0.01, just at
        // kVoiceThreshold.
        const double value = sample / 32768.0;
        sum += value * value;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(frame.size())));
}

}  // namespace

VoiceRecorder::VoiceRecorder(std::unique_ptr<Microphone> microphone)
    : microphone_(std::move(microphone)) {}

void VoiceRecorder::Capture(const std::function<void(std::string)>& send) {
    microphone_->Take(pending_);
    std::size_t used = 0;
    for (; pending_.size() - used >= voice::kFrameSamples; used += voice::kFrameSamples) {
        const std::span<const std::int16_t> frame(pending_.data() + used, voice::kFrameSamples);
        // The 15th quiet frame in a row ends recording, yet quiet frames are still sent.
        quietFrames_ = RootMeanSquare(frame) >= kVoiceThreshold ? 0 : quietFrames_ + 1;
        recording_ = TransmitEnabled && quietFrames_ < kPauseFrames;
        if (!TransmitEnabled)
            continue;
        const std::vector<std::uint8_t> packet = encoder_.Encode(frame);
        if (!packet.empty())
            send(voice::EncodeFrame(counter_, packet));
        // Advances even when encoding fails, so the listener sees a gap and conceals it.
        ++counter_;
    }
    // Covers a call without a whole frame, where the loop never ran.
    if (!TransmitEnabled)
        recording_ = false;
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
}

}  // namespace engine
