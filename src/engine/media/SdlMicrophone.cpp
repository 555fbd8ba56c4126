/*
 * Captures mono 16-bit sound from the default device. Open starts the device, Captured appends
 * samples on SDL's audio thread, and Take moves them to the caller. The mutex guards the sample
 * queue that both threads share.
 */
#include "engine/media/SdlMicrophone.h"

#include <SDL.h>

#include <cstring>

#include "engine/media/VoiceFormat.h"

namespace engine {

namespace {

// Mono sound has one sample per tick of the rate, so this many samples last one second.
constexpr std::size_t kMostBuffered = voice::kRate;  // a second

}  // namespace

std::unique_ptr<SdlMicrophone> SdlMicrophone::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlMicrophone> microphone(new SdlMicrophone());
    SDL_AudioSpec wanted{};
    wanted.freq = voice::kRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = voice::kFrameSamples;
    wanted.callback = &SdlMicrophone::Captured;
    // The callback gets the heap object's address, which stays the same when the unique_ptr is
    // returned.
    wanted.userdata = microphone.get();
    SDL_AudioSpec got{};
    // SDL converts whatever the device delivers into the voice format.
    microphone->device_ = SDL_OpenAudioDevice(nullptr, 1, &wanted, &got, 0);
    if (microphone->device_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused, so no samples arrive before this call.
    SDL_PauseAudioDevice(microphone->device_, 0);
    return microphone;
}

SdlMicrophone::~SdlMicrophone() {
    // Closing the device ends the callbacks before the mutex and the queue they use are destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMicrophone::Captured(void* self, unsigned char* bytes, int length) {
    auto& microphone = *static_cast<SdlMicrophone*>(self);
    const std::size_t count = static_cast<std::size_t>(length) / sizeof(std::int16_t);
    std::lock_guard lock(microphone.mutex_);
    for (std::size_t i = 0; i < count; ++i) {
        std::int16_t sample = 0;
        // Copied bytewise, because a byte pointer promises no alignment for 16-bit reads.
        std::memcpy(&sample, bytes + i * sizeof(sample), sizeof(sample));
        microphone.samples_.push_back(sample);
    }
    while (microphone.samples_.size() > kMostBuffered) microphone.samples_.pop_front();
}

void SdlMicrophone::Take(std::vector<std::int16_t>& out) {
    std::lock_guard lock(mutex_);
    // Appends after whatever the caller already holds. Copying and clearing under one lock means
    // no sample is lost or handed out twice.
    out.insert(out.end(), samples_.begin(), samples_.end());
    samples_.clear();
}

}  // namespace engine
