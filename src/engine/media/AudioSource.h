// A sound emitter on a scene object: its own clip, played once or looping, and one-shot sounds
// on top. Muting keeps everything playing silently. Disabling the source stops what it plays.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/media/AudioBackend.h"

namespace engine {

class AudioService;

class AudioSource : public Component {
  public:
    std::string clip;  // name of the clip Play starts
    bool loop = false;
    bool playOnStart = false;

    // Starts the clip from its beginning, stopping the source's own clip if it plays.
    void Play();
    // Stops the source's clip and its one-shots.
    void Stop();
    // Plays a clip once at this source's volume times `volumeScale`, over whatever plays.
    void PlayOneShot(const std::string& clipName, float volumeScale = 1);
    // The source's own clip is playing.
    bool IsPlaying() const;

    float Volume() const { return volume_; }
    void SetVolume(float volume);
    bool Mute() const { return mute_; }
    void SetMute(bool mute);

  protected:
    void OnStart() override;
    void OnDisable() override;

  private:
    AudioService& Audio() const;
    float Loudness(float scale) const { return mute_ ? 0 : volume_ * scale; }
    void ApplyVolume();

    float volume_ = 1;
    bool mute_ = false;
    VoiceId voice_ = 0;  // 0: none
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
