/*
 * Remembers which microphone to use and feeds all heard frames into one shared playout. The Use
 * methods only note the choice; OpenRecorder acts on it, so a later change leaves recorders
 * already open as they are.
 */
#include "engine/media/VoiceService.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/media/AudioService.h"
#include "engine/media/FileMicrophone.h"
#include "engine/media/SdlMicrophone.h"

namespace engine {

VoiceService::VoiceService(Runtime& runtime) : runtime_(runtime) {}

void VoiceService::UseMicrophoneFile(std::filesystem::path file) {
    source_ = Source::File;
    file_ = std::move(file);
}

void VoiceService::UseDeviceMicrophone() {
    source_ = Source::Device;
}

std::unique_ptr<VoiceRecorder> VoiceService::OpenRecorder() {
    std::string error;
    std::unique_ptr<Microphone> microphone;
    if (source_ == Source::File)
        microphone = FileMicrophone::Open(file_, runtime_.GetClock(), error);
    else if (source_ == Source::Device)
        microphone = SdlMicrophone::Open(error);
    else
        return nullptr;
    if (!microphone) {
        runtime_.GetLog().Warning("No microphone: " + error);
        return nullptr;
    }
    // Unlike a microphone that fails to open, an Opus encoder that cannot be set up throws from
    // here.
    return std::make_unique<VoiceRecorder>(std::move(microphone));
}

void VoiceService::Hear(int speaker, std::string_view frame) {
    // The playout joins whatever backend plays now (a mixdown may have replaced the first); it
    // never ends, so once is enough.
    AudioBackend& backend = runtime_.GetService<AudioService>().Backend();
    // Only the address is compared; playingOn_ is never dereferenced.
    if (&backend != playingOn_) {
        backend.PlayStream("voice", playout_, 1.0f);
        playingOn_ = &backend;
    }
    playout_->Push(speaker, frame);
}

void VoiceService::Forget(int speaker) {
    // If this speaker is heard again, Push starts a fresh buffer and decoder.
    playout_->Forget(speaker);
}

}  // namespace engine
