/*
 * Reads the whole script before parsing it, and puts the file's name in front of a parse error,
 * which already carries the line number.
 */
#include "app/ScriptFile.h"

#include <fstream>
#include <sstream>

namespace fairo {

std::vector<ScriptCommand> LoadScript(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ScriptError("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return ParseScript(text.str());
    } catch (const ScriptError& e) {
        throw ScriptError(file.string() + ": " + e.what());
    }
}

}  // namespace fairo
