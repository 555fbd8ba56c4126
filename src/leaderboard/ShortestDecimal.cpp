/*
 * Formats a double through std::to_chars in a local buffer, independently of the locale.
 */
#include "leaderboard/ShortestDecimal.h"

#include <array>
#include <charconv>

namespace fairo {

std::string ShortestDecimal(double value) {
    std::array<char, 32> buffer{};
    // The longest shortest-form double takes 24 characters, so 32 are enough.
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

}  // namespace fairo
