// Where the app keeps its data by default: $XDG_DATA_HOME/fairo, else ~/.local/share/fairo.
#pragma once

#include <filesystem>

namespace engine {

std::filesystem::path DefaultDataDirectory();
// Creates the folder (and its parents) readable by the user only; throws if it cannot.
void EnsurePrivateDirectory(const std::filesystem::path& dir);

}  // namespace engine
