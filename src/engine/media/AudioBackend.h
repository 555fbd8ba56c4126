// What plays sounds: the headless recorder in tests and headless runs, a mixer in the window.
// A voice is one playing sound; its id stays unique for the backend's lifetime, so a source may
// ask about a voice that has long finished.
#pragma once

#include <cstdint>

#include "engine/media/AudioClip.h"

namespace engine {

using VoiceId = std::uint64_t;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Starts the clip at a volume from 0 to 1, once or looping until stopped.
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
};

}  // namespace engine
