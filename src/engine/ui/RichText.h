// The rich-text tags labels understand: <b>...</b> for bold and <color=#RRGGBB>...</color> (or
// #RRGGBBAA, or a name: black, white, red, green, blue, yellow, orange, grey) for colour, nested
// freely. A tag that does not parse is shown as it stands, so a
// typed "<3" in a chat line reads as typed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits tagged text into runs of one style, starting from the label's own colour and weight.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, bool baseBold);
// The text without its tags, as a reader sees it.
std::string PlainText(std::string_view text);

}  // namespace engine
