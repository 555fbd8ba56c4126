// The script language of headless runs: one command per line, "#" starts a comment line, a name
// holding spaces is written in double quotes, and a text argument runs to the end of the line.
// docs/script-language.md describes every command.
#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

#include "app/ScriptCommand.h"

namespace fairo {

// A script's failure. Its message is made safe to print (OneLine): a name or a command word that
// the script spelt with control characters shows them escaped.
struct ScriptError : std::runtime_error {
    explicit ScriptError(std::string_view message);
};

// Parses a whole script, so that a mistake on any line stops it before it starts. Throws
// ScriptError naming the line for an unknown command or malformed arguments.
std::vector<ScriptCommand> ParseScript(std::string_view text);

}  // namespace fairo
