// Reads a video's length from its MP4 container (the movie header's duration and time scale),
// without decoding anything.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// Seconds, or none when the bytes are not an MP4 file with a movie header.
std::optional<double> Mp4Duration(std::string_view bytes);
std::optional<double> Mp4DurationOfFile(const std::filesystem::path& file);

}  // namespace engine
