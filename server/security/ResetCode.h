// One-time codes of the password reset. A confirmation carries the code alone, so the code must
// be too hard to guess among all the live ones: 12 symbols of a 32-letter alphabet (60 bits)
// without the look-alikes I, L, O and U, written in groups of four ("K7QM-4XPA-9R2T"). As typed,
// case, spaces and dashes do not matter, and I, L and O read as 1, 1 and 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fairo::server {

std::string NewResetCode();
// The code in its written form; none when the text cannot be one.
std::optional<std::string> ReadResetCode(std::string_view typed);

}  // namespace fairo::server
