// Text that a script run prints to a terminal, made safe to print: a script's own bytes or a
// label's text may hold control characters (an escape sequence would drive the terminal), so
// every one is written as an escape instead.
#pragma once

#include <string>
#include <string_view>

namespace fairo {

// The text as one line that is safe to print: line feed, carriage return and tab as \n, \r and
// \t; other control characters as \xHH (C0 and DEL) or \u00HH (C1, as UTF-8 encodes them);
// everything else as it is. A text made so stays the same when made so again.
std::string OneLine(std::string_view text);

}  // namespace fairo
