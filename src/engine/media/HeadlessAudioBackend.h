// An audio backend that plays nothing and keeps a record of what would have played, for tests
// and headless runs. A voice counts as playing until it is stopped or, unless it loops, until
// its clip's length has passed in unscaled time. It plays no streams: a video's sound is only
// recorded, and the video keeps the runtime's time.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/media/AudioBackend.h"

namespace engine {

class Clock;

struct PlayedSound {
    std::string clip;
    float volume = 1;
    bool loop = false;
    double time = 0;  // unscaled seconds since the runtime started
};

class HeadlessAudioBackend : public AudioBackend {
  public:
    explicit HeadlessAudioBackend(const Clock& clock) : clock_(clock) {}

    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    VoiceId PlayStream(const std::string& name, std::shared_ptr<AudioStream> stream,
                       float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;

    // Every sound started, oldest first.
    const std::vector<PlayedSound>& Played() const { return played_; }
    // How many times the clip was started.
    int PlayCount(const std::string& clip) const;
    // The voice's volume now; 0 once it has stopped.
    float Volume(VoiceId voice) const;

  private:
    struct Voice {
        double end;  // unscaled time at which it stops by itself; looping voices never do
        float volume;
    };

    const Clock& clock_;
    VoiceId nextVoice_ = 1;
    std::map<VoiceId, Voice> voices_;
    std::vector<PlayedSound> played_;
};

}  // namespace engine
