// A WAV file as the microphone, for headless runs (--microphone): the file, converted to the
// voice format, plays in real time on the runtime's unscaled clock from the moment the
// microphone is made, over and over.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/Microphone.h"

namespace engine {

class Clock;

class FileMicrophone : public Microphone {
  public:
    // None, with the reason in `error`, when the file cannot be read or holds no sound.
    static std::unique_ptr<FileMicrophone> Open(const std::filesystem::path& file,
                                                const Clock& clock, std::string& error);

    void Take(std::vector<std::int16_t>& out) override;

  private:
    FileMicrophone(std::vector<std::int16_t> samples, const Clock& clock);

    std::vector<std::int16_t> samples_;
    const Clock& clock_;
    double startTime_;
    std::int64_t taken_ = 0;  // samples handed out since the start
};

}  // namespace engine
