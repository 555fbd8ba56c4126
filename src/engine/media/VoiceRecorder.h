// The speaking side of voice: takes what the microphone captured, cuts it into 20 ms frames,
// measures each frame's level and, while transmission is enabled, encodes and hands each frame
// on to be sent. It is recording while it transmits and the voice is above a threshold, and
// stays so through the short pauses between words.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/Microphone.h"
#include "engine/media/VoiceCodec.h"

namespace engine {

class VoiceRecorder {
  public:
    // The root mean square of a frame, full scale 1, from which it counts as voice: about
    // -40 dB, well above a quiet room's hiss and well below speech.
    static constexpr float kVoiceThreshold = 0.01f;
    // Frames below the threshold before recording stops: 300 ms.
    static constexpr int kPauseFrames = 15;

    explicit VoiceRecorder(std::unique_ptr<Microphone> microphone);

    // Off mutes: the microphone is still read, so nothing old is sent when it comes back on.
    bool TransmitEnabled = true;

    // Takes what was captured; each whole frame, while transmitting, goes to `send` as a
    // frame of VoiceFormat.h.
    void Capture(const std::function<void(std::string)>& send);
    bool IsRecording() const { return recording_; }

  private:
    std::unique_ptr<Microphone> microphone_;
    VoiceEncoder encoder_;
    std::vector<std::int16_t> pending_;
    std::uint16_t counter_ = 0;
    int quietFrames_ = kPauseFrames;
    bool recording_ = false;
};

}  // namespace engine
