// One decoded picture of a video, already in the format the renderer's textures take (32-bit
// pixels, bytes in the order blue, green, red, alpha), so that drawing only copies it.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct VideoFrame {
    int width = 0;
    int height = 0;
    int pitch = 0;  // bytes a row
    std::vector<std::uint8_t> pixels;
    double time = 0;  // seconds from the video's start at which it shows
};

}  // namespace engine
