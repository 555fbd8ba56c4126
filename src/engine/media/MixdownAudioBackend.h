// The sound a window would play, mixed into a WAV file instead of a device, for headless runs
// (--audio-out): what a person would hear, for tests and scripts to check.
//
// It mixes as the window's mixer does: each clip converted to the mixer's format by SDL when it
// first plays, at most as many sounds at once as the mixer has channels (a new one takes the
// first free channel, and none is dropped with a log line), channels summed in their order with
// SDL's own mixing at their volume. Streams (a video's sound) are mixed first, as the window
// mixes them ahead of its channels, each pulled a block at a time as it plays. Time is the
// runtime's unscaled clock, from the moment the backend is made: a sound started at t seconds
// starts at frame t times the rate. So a run of fixed frames writes the same bytes every time.
// Flush writes out what has been mixed up to now; the file is whole after every flush.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/media/AudioBackend.h"
#include "engine/media/MixerFormat.h"
#include "engine/media/WavWriter.h"

namespace engine {

class Clock;

class MixdownAudioBackend : public AudioBackend {
  public:
    // Throws std::runtime_error when the file cannot be made.
    MixdownAudioBackend(const Clock& clock, Log& log, const std::filesystem::path& file);
    ~MixdownAudioBackend() override;

    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    VoiceId PlayStream(const std::string& name, std::shared_ptr<AudioStream> stream,
                       float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;

    // Mixes up to the clock's time and writes it to the file.
    void Flush();

  private:
    // A clip in the mixer's format: interleaved stereo frames.
    using Samples = std::vector<std::int16_t>;
    struct Channel {
        VoiceId voice = 0;  // 0: free
        const Samples* samples = nullptr;
        std::int64_t start = 0;  // the frame it started at
        int volume = 0;          // 0 to SDL_MIX_MAXVOLUME
        bool loop = false;
    };

    struct Stream {
        VoiceId voice = 0;
        std::shared_ptr<AudioStream> source;
        int volume = 0;
    };

    std::int64_t Now() const;
    bool Sounds(const Channel& channel, std::int64_t frame) const;
    Channel* ChannelOf(VoiceId voice);
    void MixUntil(std::int64_t frame);
    const Samples* Converted(const AudioClip& clip);

    const Clock& clock_;
    Log& log_;
    WavWriter wav_;
    double startTime_;
    std::int64_t mixed_ = 0;  // frames mixed and written so far
    VoiceId nextVoice_ = 1;
    std::array<Channel, mixer::kVoices> channels_{};
    std::vector<Stream> streams_;  // until each ends or is stopped
    std::map<std::filesystem::path, std::optional<Samples>> clips_;  // none: cannot be loaded
};

}  // namespace engine
