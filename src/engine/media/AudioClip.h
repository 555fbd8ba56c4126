// A sound known to the audio service by name: where its file is and how long it plays.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

struct AudioClip {
    std::string name;
    std::filesystem::path file;  // 16-bit PCM WAV
    double length = 0;           // seconds
};

}  // namespace engine
