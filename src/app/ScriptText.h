// Text that a script run prints to a terminal, made safe to print: a script's own bytes or a
// label's text may hold control characters (an escape sequence would drive the terminal), so
// every one is written as an escape instead.
#pragma once

#include <string>
#include <string_view>

namespace fairo {

// Line feed, carriage return and tab as \n, \r and \t; other control characters as \xHH (C0 and
// DEL) or \u00HH (C1, as UTF-8 encodes them). Everything else as it is. Printable text stays
// the same when made printable again.
std::string Printable(std::string_view text);

}  // namespace fairo
