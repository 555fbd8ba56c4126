// Files that hold secrets (keys, the one-time-code outbox) are made readable by their owner only.
#pragma once

#include <filesystem>
#include <string_view>

namespace fairo::server {

// Writes a new file with mode 0600; throws std::runtime_error when it cannot.
void WritePrivateFile(const std::filesystem::path& file, std::string_view content);
// Appends to a file, creating it with mode 0600 when absent.
void AppendPrivateFile(const std::filesystem::path& file, std::string_view content);

}  // namespace fairo::server
