/*
 * Mixes clips and streams into a WAV file, following the clock instead of a device. Nothing runs
 * in between calls: MixUntil catches up from the last mixed frame to the present, summing streams
 * and then channels block by block. Starting a sound, or changing or clearing a channel, therefore
 * first mixes up to now, so that the change does not reach back into earlier frames. Clips are
 * converted once and kept, and channels point into that store.
 */
#include "engine/media/MixdownAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>

#include "engine/core/Clock.h"
#include "engine/media/WavSamples.h"

namespace engine {

namespace {

// SDL's full volume is 128, so 0.5 becomes 64; values outside 0 to 1 are clamped.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * SDL_MIX_MAXVOLUME));
}

}  // namespace

MixdownAudioBackend::MixdownAudioBackend(const Clock& clock, Log& log,
                                         const std::filesystem::path& file)
    : clock_(clock),
      log_(log),
      wav_(file, mixer::kFrequency, mixer::kOutputChannels),
      startTime_(clock.UnscaledTime()) {}

MixdownAudioBackend::~MixdownAudioBackend() {
    Flush();
}

// The current time as a frame number since the backend was made: 0.5 s is frame 22050 at 44100 a
// second.
std::int64_t MixdownAudioBackend::Now() const {
    return std::llround((clock_.UnscaledTime() - startTime_) * mixer::kFrequency);
}

// The end is exclusive: a clip of 100 frames started at frame 50 sounds up to frame 149. An empty
// clip counts as silent even when looping, which also keeps MixUntil from dividing by its zero
// length.
bool MixdownAudioBackend::Sounds(const Channel& channel, std::int64_t frame) const {
    if (channel.voice == 0 || !channel.samples)
        return false;
    const auto length = static_cast<std::int64_t>(channel.samples->size()) / mixer::kOutputChannels;
    return length > 0 && (channel.loop || frame < channel.start + length);
}

// A finished sound is still found here until another takes its channel, so callers that care must
// ask Sounds too.
MixdownAudioBackend::Channel* MixdownAudioBackend::ChannelOf(VoiceId voice) {
    const auto it = std::ranges::find(channels_, voice, &Channel::voice);
    return it == channels_.end() ? nullptr : &*it;
}

// A failed load is kept as an empty entry, so the file is not tried again and the warning comes
// once. Map entries do not move when others are added, so the pointers channels hold stay good.
const MixdownAudioBackend::Samples* MixdownAudioBackend::Converted(const AudioClip& clip) {
    auto it = clips_.find(clip.file);
    if (it == clips_.end()) {
        std::string error;
        // Converted to the mixer's format, as the window's mixer does when it loads a sound.
        it = clips_
                 .emplace(clip.file, LoadWavSamples(clip.file, mixer::kOutputChannels,
                                                    mixer::kFrequency, error))
                 .first;
        if (!it->second)
            log_.Warning("Cannot load sound " + clip.name + ": " + error);
    }
    return it->second ? &*it->second : nullptr;
}

// A voice number is given out even when the clip cannot be loaded or no channel is free; IsPlaying
// then returns false for it.
VoiceId MixdownAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    const VoiceId voice = nextVoice_++;
    const Samples* samples = Converted(clip);
    if (!samples)
        return voice;
    const std::int64_t now = Now();
    // A sound that ended since the last mix may still have unwritten frames; they must be mixed
    // before its channel is given away below.
    MixUntil(now);
    const auto free = std::ranges::find_if(
        channels_, [&](const Channel& channel) { return !Sounds(channel, now); });
    if (free == channels_.end()) {
        // Every channel is busy: the sound is dropped, as the window's mixer drops it.
        log_.Warning("No free audio channel for " + clip.name);
        return voice;
    }
    *free = {voice, samples, now, MixerVolume(volume), loop};
    return voice;
}

VoiceId MixdownAudioBackend::PlayStream(const std::string&, std::shared_ptr<AudioStream> stream,
                                        float volume) {
    // Without this the new stream would be pulled for time that passed before it started.
    MixUntil(Now());
    const VoiceId voice = nextVoice_++;
    streams_.push_back({voice, std::move(stream), MixerVolume(volume)});
    return voice;
}

void MixdownAudioBackend::Stop(VoiceId voice) {
    if (std::erase_if(streams_, [voice](const Stream& s) { return s.voice == voice; }) > 0)
        return;
    if (Channel* channel = ChannelOf(voice)) {
        // Writes the sound up to now before the channel forgets it.
        MixUntil(Now());
        *channel = {};
    }
}

void MixdownAudioBackend::SetVolume(VoiceId voice, float volume) {
    for (Stream& stream : streams_)
        if (stream.voice == voice) {
            MixUntil(Now());
            stream.volume = MixerVolume(volume);
        }
    if (Channel* channel = ChannelOf(voice)) {
        // Frames before now keep the old volume.
        MixUntil(Now());
        channel->volume = MixerVolume(volume);
    }
}

// A channel's end follows from the clock, but a stream's is noticed when a mix reads it short, so
// a stream counts as playing until then.
bool MixdownAudioBackend::IsPlaying(VoiceId voice) const {
    if (std::ranges::find(streams_, voice, &Stream::voice) != streams_.end())
        return true;
    const auto it = std::ranges::find(channels_, voice, &Channel::voice);
    return it != channels_.end() && Sounds(*it, Now());
}

void MixdownAudioBackend::Flush() {
    MixUntil(Now());
    wav_.Flush();
}

// Works in blocks of at most kBufferFrames: 2500 frames are mixed as 1024, 1024 and 452. A frame
// already reached adds nothing.
void MixdownAudioBackend::MixUntil(std::int64_t frame) {
    Samples block;
    Samples pulled;
    while (mixed_ < frame) {
        const std::int64_t count = std::min<std::int64_t>(frame - mixed_, mixer::kBufferFrames);
        block.assign(static_cast<std::size_t>(count * mixer::kOutputChannels), 0);
        pulled.resize(block.size());
        // A stream that returns fewer frames than asked has ended: what it gave is mixed, then it
        // is dropped. The rest of `pulled` may hold old samples, so only the frames read are used.
        std::erase_if(streams_, [&](const Stream& stream) {
            const std::size_t frames = stream.source->Read(pulled);
            SDL_MixAudioFormat(reinterpret_cast<Uint8*>(block.data()),
                               reinterpret_cast<const Uint8*>(pulled.data()), AUDIO_S16SYS,
                               static_cast<Uint32>(frames * mixer::kFrameBytes), stream.volume);
            return frames < static_cast<std::size_t>(count);
        });
        for (const Channel& channel : channels_) {
            if (!Sounds(channel, mixed_))
                continue;
            const auto length =
                static_cast<std::int64_t>(channel.samples->size()) / mixer::kOutputChannels;
            // The stretch of this block the channel sounds in, a piece at a time where a
            // looping sound starts over.
            for (std::int64_t at = mixed_; at < mixed_ + count;) {
                // Not negative, since Play mixes up to the start frame before it sets the channel.
                const std::int64_t offset = at - channel.start;
                if (!channel.loop && offset >= length)
                    break;
                const std::int64_t from = offset % length;
                // Stops at the clip's end or the block's, whichever comes first: a looping clip of
                // 1000 frames fills a first block of 1024 with 1000 frames, then 24 from its
                // beginning.
                const std::int64_t run = std::min(length - from, mixed_ + count - at);
                SDL_MixAudioFormat(
                    reinterpret_cast<Uint8*>(block.data() + (at - mixed_) * mixer::kOutputChannels),
                    reinterpret_cast<const Uint8*>(channel.samples->data() +
                                                   from * mixer::kOutputChannels),
                    AUDIO_S16SYS, static_cast<Uint32>(run * mixer::kFrameBytes), channel.volume);
                at += run;
            }
        }
        wav_.Write(block);
        mixed_ += count;
    }
}

}  // namespace engine
