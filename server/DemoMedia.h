// The demo catalogue's videos and thumbnails (server/demo-media/, made by scripts/make-videos),
// copied into a data directory's media folder where missing.
#pragma once

#include <filesystem>

namespace fairo::server {

// Throws std::filesystem::filesystem_error when a file cannot be copied.
void CopyDemoMedia(const std::filesystem::path& mediaFolder);

}  // namespace fairo::server
