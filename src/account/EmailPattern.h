// The sign-in screen's email check. Matched by a linear-time engine (RE2), so no typed text,
// however long or crafted, can make the check hang or exhaust the stack.
#pragma once

#include <string_view>

namespace fairo {

struct EmailPattern {
    // Local part: dot-separated word groups, one letter, or two or more word characters or
    // hyphens. Domain: a dotted IPv4 address with octets up to 255, or labels of at least two
    // characters starting with a letter, then a top-level label of 2 to 4 letters. \w is
    // ASCII letters, digits and underscore; matching is case-sensitive.
    static constexpr std::string_view MatchEmailPattern =
        R"(^(([\w-]+\.)+[\w-]+|([a-zA-Z]{1}|[\w-]{2,}))@((([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])){1}|([a-zA-Z]+[\w-]+\.)+[a-zA-Z]{2,4})$)";

    // The whole text against the pattern.
    static bool Matches(std::string_view text);
};

}  // namespace fairo
