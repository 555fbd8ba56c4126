// Reading a script file for a run.
#pragma once

#include <filesystem>
#include <vector>

#include "app/ScriptParser.h"

namespace fairo {

// The parsed commands of the file; throws ScriptError if it cannot be read or parsed.
std::vector<ScriptCommand> LoadScript(const std::filesystem::path& file);

}  // namespace fairo
