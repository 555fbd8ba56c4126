// Voice of one runtime: which microphone speaks (none until told: the window's shell takes the
// device's default microphone, a headless run a file with --microphone) and the one playout
// that mixes every speaker heard into the runtime's audio output, so that a mixdown
// (--audio-out) holds the voices too. What carries the frames between players is the game's.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/Service.h"
#include "engine/media/AudioBackend.h"
#include "engine/media/VoicePlayout.h"
#include "engine/media/VoiceRecorder.h"

namespace engine {

class Runtime;

class VoiceService : public Service {
  public:
    explicit VoiceService(Runtime& runtime);

    // This WAV file plays as the microphone, in real time, looping.
    void UseMicrophoneFile(std::filesystem::path file);
    // The device's default microphone, through SDL audio capture.
    void UseDeviceMicrophone();

    // A recorder on the chosen microphone; none when no microphone is chosen, or (with a log
    // line) when it cannot be opened.
    std::unique_ptr<VoiceRecorder> OpenRecorder();

    // A frame (VoiceFormat.h) of a speaker, to be heard.
    void Hear(int speaker, std::string_view frame);
    void Forget(int speaker);

  private:
    enum class Source { None, File, Device };

    Runtime& runtime_;
    Source source_ = Source::None;
    std::filesystem::path file_;
    std::shared_ptr<VoicePlayout> playout_ = std::make_shared<VoicePlayout>();
    const AudioBackend* playingOn_ = nullptr;
};

}  // namespace engine
