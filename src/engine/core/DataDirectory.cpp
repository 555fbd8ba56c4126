/*
 * Chooses the default data folder from the environment and creates a folder that only its owner
 * can open.
 */
#include "engine/core/DataDirectory.h"

#include <cstdlib>
#include <stdexcept>

namespace engine {

std::filesystem::path DefaultDataDirectory() {
    // A variable that is set but empty counts as unset, so the choice moves on to the next
    // fallback.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "fairo";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "fairo";
    return std::filesystem::current_path() / ".fairo";
}

void EnsurePrivateDirectory(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A folder that already exists keeps its permissions.
    if (fs::is_directory(dir, ec))
        return;
    fs::create_directories(dir, ec);
    if (ec)
        throw std::runtime_error("Cannot create data folder " + dir.string() + ": " + ec.message());
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
}

}  // namespace engine
