/*
 * Stands in for a mixer by comparing each voice's end time with the unscaled clock. Play writes to
 * two places: the lasting record of sounds started and the map of voices that may still be
 * playing.
 */
#include "engine/media/HeadlessAudioBackend.h"

#include <algorithm>
#include <limits>

#include "engine/core/Clock.h"

namespace engine {

VoiceId HeadlessAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    const double now = clock_.UnscaledTime();
    const double end = loop ? std::numeric_limits<double>::infinity() : now + clip.length;
    // Clears out voices that have ended; a looping one ends at infinity and so stays until Stop.
    std::erase_if(voices_, [&](const auto& v) { return v.second.end <= now; });
    played_.push_back({clip.name, volume, loop, now});
    voices_[nextVoice_] = {end, volume};
    return nextVoice_++;
}

VoiceId HeadlessAudioBackend::PlayStream(const std::string& name, std::shared_ptr<AudioStream>,
                                         float volume) {
    played_.push_back({name, volume, false, clock_.UnscaledTime()});
    return 0;
}

void HeadlessAudioBackend::Stop(VoiceId voice) {
    voices_.erase(voice);
}

void HeadlessAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.volume = volume;
}

bool HeadlessAudioBackend::IsPlaying(VoiceId voice) const {
    const auto it = voices_.find(voice);
    return it != voices_.end() && clock_.UnscaledTime() < it->second.end;
}

float HeadlessAudioBackend::Volume(VoiceId voice) const {
    // IsPlaying goes first because at() throws for a voice that is no longer in the map.
    return IsPlaying(voice) ? voices_.at(voice).volume : 0;
}

int HeadlessAudioBackend::PlayCount(const std::string& clip) const {
    return static_cast<int>(std::ranges::count(played_, clip, &PlayedSound::clip));
}

}  // namespace engine
