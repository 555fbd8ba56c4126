/*
 * Plays sounds for a scene object through whichever backend the audio service holds at the time.
 * The source keeps voice ids only: one for its own clip and a list for its one-shots. Volume and
 * mute changes go through ApplyVolume, which sends a fresh loudness to those voices.
 */
#include "engine/media/AudioSource.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioService.h"

namespace engine {

AudioService& AudioSource::Audio() const {
    return GetRuntime().GetService<AudioService>();
}

void AudioSource::OnStart() {
    if (playOnStart)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    AudioService& audio = Audio();
    const AudioClip* found = audio.FindClip(clip);
    // A missing clip returns before the stop below, so a sound already playing goes on.
    if (!found) {
        GetRuntime().GetLog().Warning("No sound named \"" + clip + "\" for " + Object().Name());
        return;
    }
    if (voice_)
        audio.Backend().Stop(voice_);
    voice_ = audio.Backend().Play(*found, Loudness(1), loop);
}

void AudioSource::Stop() {
    AudioBackend& backend = Audio().Backend();
    if (voice_)
        backend.Stop(voice_);
    voice_ = 0;
    for (const OneShot& shot : oneShots_) backend.Stop(shot.voice);
    oneShots_.clear();
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    AudioService& audio = Audio();
    const AudioClip* found = audio.FindClip(clipName);
    if (!found) {
        GetRuntime().GetLog().Warning("No sound named \"" + clipName + "\" for " + Object().Name());
        return;
    }
    AudioBackend& backend = audio.Backend();
    // Drops finished one-shots here, so the list does not grow with each sound played.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !backend.IsPlaying(s.voice); });
    // The scale is kept beside the voice so that ApplyVolume can work the loudness out again:
    // volume 0.5 and scale 0.5 give 0.25.
    oneShots_.push_back({backend.Play(*found, Loudness(volumeScale), false), volumeScale});
}

bool AudioSource::IsPlaying() const {
    return voice_ && Audio().Backend().IsPlaying(voice_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

// Leaves volume_ alone, so unmuting brings the old loudness back.
void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    AudioBackend& backend = Audio().Backend();
    if (voice_)
        backend.SetVolume(voice_, Loudness(1));
    for (const OneShot& shot : oneShots_) backend.SetVolume(shot.voice, Loudness(shot.scale));
}

}  // namespace engine
