// SDL with its text and picture libraries, initialised for as long as this object lives. Headless
// runs use the dummy video driver, so that drawing needs no display.
#pragma once

#include <stdexcept>

namespace engine {

struct MediaError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class VideoMode { Window, Headless };

class SdlLibraries {
  public:
    explicit SdlLibraries(VideoMode mode);
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
    ~SdlLibraries();
};

}  // namespace engine
