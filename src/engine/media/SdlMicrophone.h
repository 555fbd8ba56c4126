// The device's default microphone through SDL audio capture, in the voice format. SDL's audio
// thread fills a buffer of at most a second; Take empties it on the main thread.
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "engine/media/Microphone.h"

namespace engine {

class SdlMicrophone : public Microphone {
  public:
    // None, with SDL's reason in `error`, when there is no microphone to open.
    static std::unique_ptr<SdlMicrophone> Open(std::string& error);
    ~SdlMicrophone() override;
    SdlMicrophone(const SdlMicrophone&) = delete;
    SdlMicrophone& operator=(const SdlMicrophone&) = delete;

    void Take(std::vector<std::int16_t>& out) override;

  private:
    SdlMicrophone() = default;
    static void Captured(void* self, unsigned char* bytes, int length);

    unsigned int device_ = 0;
    std::mutex mutex_;
    std::deque<std::int16_t> samples_;
};

}  // namespace engine
