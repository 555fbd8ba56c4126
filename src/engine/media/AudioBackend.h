// What plays sounds: the headless recorder in tests and headless runs, a mixer in the window.
// A voice is one playing sound; its id stays unique for the backend's lifetime, so a source may
// ask about a voice that has long finished.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/media/AudioClip.h"
#include "engine/media/AudioStream.h"

namespace engine {

using VoiceId = std::uint64_t;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Starts the clip at a volume from 0 to 1, once or looping until stopped.
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    // Starts pulling a stream (named for the record and the log) until it ends or is stopped;
    // 0 when this backend plays no streams.
    virtual VoiceId PlayStream(const std::string& name, std::shared_ptr<AudioStream> stream,
                               float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
};

}  // namespace engine
