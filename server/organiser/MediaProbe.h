// What an uploaded file holds, found by the system's ffprobe in a process of its own: limited in
// time, memory, processor, files and output, run without a shell, an environment or any
// protocol but the local file, so a hostile file can hurt neither the server nor its data. The
// server itself never decodes an upload. Only an MP4 video and a PNG or JPEG picture pass;
// markup (SVG, HTML, XML) is refused from its first bytes before any probing.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace fairo::server {

enum class MediaKind { Video, Picture };

struct ProbedMedia {
    MediaKind kind = MediaKind::Video;
    std::string extension;  // what the stored file is named with: ".mp4", ".png", ".jpg"
};

struct ProbeLimits {
    std::filesystem::path program = "/usr/bin/ffprobe";
    std::chrono::milliseconds time{std::chrono::seconds(10)};
    std::uint64_t memoryBytes = std::uint64_t{1} << 30;
    std::size_t outputBytes = 1 << 20;
};

// Why a file whose first bytes are `head` is refused without probing (markup of any kind);
// empty when it may be probed.
std::string MarkupRefusal(std::string_view head);

// The media in `file`, or why it is refused, in words for the organiser.
std::variant<ProbedMedia, std::string> ProbeMedia(const std::filesystem::path& file,
                                                  const ProbeLimits& limits);

}  // namespace fairo::server
