/*
 * Plays clips on mixer channels and streams through the music hook, with voice ids for both drawn
 * from one counter. Stop, SetVolume and IsPlaying therefore look for a voice among the streams
 * first and then among the channels. The stream list is shared with the audio thread and is
 * touched only under its mutex, while the channel tables are used outside the hook and need no
 * lock.
 */
#include "engine/media/SdlMixerBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/media/MixerFormat.h"
#include "engine/media/SdlLibraries.h"

namespace engine {

namespace {

// Maps 0 to 1 onto SDL_mixer's 0 to 128, so 0.5 gives 64; values outside the range are clamped
// first.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlMixerBackend::SdlMixerBackend(Log& log) : log_(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw MediaError(std::string("Cannot start SDL audio: ") + SDL_GetError());
    // Where SDL finds no output device, opening the default one only fails with the system
    // sound library's own lines of errors. (-1: SDL cannot list devices, so it is tried.)
    if (SDL_GetNumAudioDevices(0) == 0) {
        // A constructor that throws gets no destructor call, so each failure undoes what was
        // started before it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw MediaError("No audio device");
    }
    if (Mix_OpenAudio(mixer::kFrequency, AUDIO_S16SYS, mixer::kOutputChannels,
                      mixer::kBufferFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw MediaError(std::string("Cannot open the audio device: ") + Mix_GetError());
    }
    // Sized by the number of channels the mixer really allocated. Voice ids start at 1, so 0 marks
    // a channel that has played nothing yet.
    channelVoice_.assign(Mix_AllocateChannels(mixer::kVoices), 0);
    Mix_HookMusic(&SdlMixerBackend::MixStreams, this);
}

SdlMixerBackend::~SdlMixerBackend() {
    // The order matters: the hook goes first so that the audio thread no longer reaches this
    // object, then the channels stop using their chunks. The chunks are freed by hand because the
    // map itself is destroyed only after the mixer has closed.
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::Chunk(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.file); it != chunks_.end())
        return it->second.get();
    ChunkHandle chunk(Mix_LoadWAV(clip.file.c_str()));
    if (!chunk)
        log_.Warning("Cannot load sound " + clip.name + ": " + Mix_GetError());
    // A failed load is stored as an empty handle, so the file is not tried again and the warning
    // appears once.
    return chunks_.emplace(clip.file, std::move(chunk)).first->second.get();
}

VoiceId SdlMixerBackend::Play(const AudioClip& clip, float volume, bool loop) {
    // The id is taken before anything can fail. A sound that could not start still returns a
    // voice, which simply reads as not playing.
    const VoiceId voice = nextVoice_++;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk)
        return voice;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel is busy: the sound is dropped, as a phone's mixer would.
        log_.Warning("No free audio channel for " + clip.name);
        return voice;
    }
    // A mixer channel keeps the volume of its previous sound, so it is set for each new one.
    Mix_Volume(channel, MixerVolume(volume));
    // If voice 5 ended on channel 2 and voice 9 starts there, 5 is removed, which keeps the map
    // from growing with finished sounds.
    if (const VoiceId old = channelVoice_[channel])
        voiceChannel_.erase(old);
    channelVoice_[channel] = voice;
    voiceChannel_[voice] = channel;
    return voice;
}

void SdlMixerBackend::MixStreams(void* self, Uint8* out, int bytes) {
    auto& backend = *static_cast<SdlMixerBackend*>(self);
    std::lock_guard lock(backend.streamsMutex_);
    // The size is in samples, not frames: 4096 bytes make room for 2048 samples.
    backend.pulled_.resize(static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
    for (Stream& stream : backend.streams_) {
        if (stream.ended)
            continue;
        const std::size_t frames = stream.source->Read(backend.pulled_);
        SDL_MixAudioFormat(out, reinterpret_cast<const Uint8*>(backend.pulled_.data()),
                           AUDIO_S16SYS, static_cast<Uint32>(frames * mixer::kFrameBytes),
                           stream.volume);
        // A read that fills less than the whole buffer means the source has run out. The stream is
        // only flagged here; ForgetEndedStreams removes it later.
        stream.ended = frames * mixer::kFrameBytes < static_cast<std::size_t>(bytes);
    }
}

void SdlMixerBackend::ForgetEndedStreams() {
    // Declared outside the locked block, so the sources are released after the mutex is free and
    // the audio thread does not wait for their destruction.
    std::vector<Stream> ended;
    {
        std::lock_guard lock(streamsMutex_);
        for (auto it = streams_.begin(); it != streams_.end();)
            if (it->ended) {
                ended.push_back(std::move(*it));
                it = streams_.erase(it);
            } else {
                ++it;
            }
    }
}

VoiceId SdlMixerBackend::PlayStream(const std::string&, std::shared_ptr<AudioStream> stream,
                                    float volume) {
    ForgetEndedStreams();
    const VoiceId voice = nextVoice_++;
    std::lock_guard lock(streamsMutex_);
    streams_.push_back({voice, std::move(stream), MixerVolume(volume)});
    return voice;
}

int SdlMixerBackend::ChannelOf(VoiceId voice) const {
    const auto it = voiceChannel_.find(voice);
    // Both tables must agree, so a voice whose channel has passed to another sound gives -1.
    return it != voiceChannel_.end() && channelVoice_[it->second] == voice ? it->second : -1;
}

void SdlMixerBackend::Stop(VoiceId voice) {
    std::vector<Stream> stopped;  // let go once the hook is done with it
    {
        std::lock_guard lock(streamsMutex_);
        for (auto it = streams_.begin(); it != streams_.end(); ++it)
            if (it->voice == voice) {
                stopped.push_back(std::move(*it));
                streams_.erase(it);
                // Returning at once avoids using the iterator that erase has just invalidated. The
                // lock is released before the stream itself is destroyed.
                return;
            }
    }
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_HaltChannel(channel);
    voiceChannel_.erase(voice);
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
    {
        std::lock_guard lock(streamsMutex_);
        for (Stream& stream : streams_)
            if (stream.voice == voice)
                stream.volume = MixerVolume(volume);
    }
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_Volume(channel, MixerVolume(volume));
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
    {
        std::lock_guard lock(streamsMutex_);
        for (const Stream& stream : streams_)
            if (stream.voice == voice)
                return !stream.ended;
    }
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace engine
