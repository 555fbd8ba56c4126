// The window's audio backend on SDL_mixer: each voice plays on a mixer channel, clips are loaded
// on first play and kept. A channel is reused once its sound has ended, so each channel remembers
// which voice it plays and an old voice reads as stopped. Streams are mixed on the audio thread
// through the mixer's music hook, ahead of the channels; one that has ended is let go on the
// main thread, never on the audio thread. Opens the audio device for its
// lifetime; throws MediaError when there is none, without trying to open a device SDL cannot
// find.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/media/AudioBackend.h"
#include "engine/media/SdlHandles.h"

namespace engine {

class SdlMixerBackend : public AudioBackend {
  public:
    explicit SdlMixerBackend(Log& log);
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;
    ~SdlMixerBackend() override;

    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    VoiceId PlayStream(const std::string& name, std::shared_ptr<AudioStream> stream,
                       float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;

  private:
    struct Stream {
        VoiceId voice = 0;
        std::shared_ptr<AudioStream> source;
        int volume = 0;
        bool ended = false;
    };
    // The music hook: runs on the audio thread.
    static void MixStreams(void* self, Uint8* out, int bytes);
    void ForgetEndedStreams();

    // The channel playing the voice now, or -1.
    int ChannelOf(VoiceId voice) const;
    Mix_Chunk* Chunk(const AudioClip& clip);

    Log& log_;
    VoiceId nextVoice_ = 1;
    std::vector<VoiceId> channelVoice_;  // per channel: the voice last started there
    std::map<VoiceId, int> voiceChannel_;
    std::map<std::filesystem::path, ChunkHandle> chunks_;  // empty handle: failed to load
    mutable std::mutex streamsMutex_;  // the audio thread's hook and the main thread
    std::vector<Stream> streams_;
    std::vector<std::int16_t> pulled_;  // audio thread only
};

}  // namespace engine
