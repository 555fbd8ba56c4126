/*
 * Converts paint colours to six-digit text and back; alpha is dropped on the way out and is 255 on
 * the way in.
 */
#include "scribble/ColorHex.h"

#include <charconv>
#include <cstdio>

namespace fairo {

std::string ColorHex(Rgba color) {
    // Six digits and the terminating null that snprintf writes.
    char digits[7];
    std::snprintf(digits, sizeof digits, "%02X%02X%02X", color.r, color.g, color.b);
    return digits;
}

Rgba ParseColorHex(std::string_view digits) {
    const auto byteAt = [digits](std::size_t at, std::uint8_t& byte) {
        const char* first = digits.data() + at;
        const auto [end, error] = std::from_chars(first, first + 2, byte, 16);
        // Checking the end as well rejects a pair such as "1G", where from_chars succeeds after
        // one digit.
        return error == std::errc() && end == first + 2;
    };
    Rgba color;
    if (digits.size() != 6 || !byteAt(0, color.r) || !byteAt(2, color.g) || !byteAt(4, color.b))
        return {0, 0, 0, 255};
    return color;
}

}  // namespace fairo
