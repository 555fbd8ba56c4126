/*
 * Turns tagged label text into runs in one left-to-right pass. Characters gather in a pending
 * string; each tag that is understood closes the pending run under the old style and then changes
 * the style. Bold and colour keep separate stacks of what to return to, and colour values go
 * through the parsers above the scanner. Stripping the tags reuses the same scan, so both
 * functions agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <optional>

namespace engine {

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(std::string_view s) {
    // Checking the length first makes s[0] and every s[i + 1] below valid, since an even number of
    // digits follows the '#'.
    if (s.size() != 7 && s.size() != 9)
        return std::nullopt;
    if (s[0] != '#')
        return std::nullopt;
    // Alpha starts opaque and is overwritten only by a fourth pair: "#FF8000" gives 255, 128, 0,
    // 255.
    int parts[4] = {0, 0, 0, 255};
    for (std::size_t i = 1, part = 0; i < s.size(); i += 2, ++part) {
        const auto hi = HexDigit(s[i]);
        const auto lo = HexDigit(s[i + 1]);
        if (!hi || !lo)
            return std::nullopt;
        parts[part] = *hi * 16 + *lo;
    }
    return Color::Rgb(parts[0], parts[1], parts[2], parts[3]);
}

// "#RRGGBB", "#RRGGBBAA" or one of the usual colour names.
std::optional<Color> ParseColor(std::string_view s) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"black", Color::Rgb(0, 0, 0)},      {"white", Color::Rgb(255, 255, 255)},
        {"red", Color::Rgb(255, 0, 0)},      {"green", Color::Rgb(0, 128, 0)},
        {"blue", Color::Rgb(0, 0, 255)},     {"yellow", Color::Rgb(255, 255, 0)},
        {"orange", Color::Rgb(255, 165, 0)}, {"grey", Color::Rgb(128, 128, 128)},
    };
    // Names match exactly, in lower case; anything else must be a hex colour, or the tag stays as
    // text.
    for (const Named& named : kNames)
        if (s == named.name)
            return named.color;
    return ParseHexColor(s);
}

struct Style {
    Color color;
    bool bold;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, bool baseBold) {
    std::vector<TextRun> runs;
    std::vector<Style> boldStack;
    // Each entry holds the whole style, but a closing tag takes back only its own half. In
    // "<b><color=red>x</b>y</color>" the y is therefore still red but no longer bold.
    std::vector<Style> colorStack;
    Style style{baseColor, baseBold};
    std::string pending;
    // Must run before the style changes, as it stamps the pending text with the current one. Empty
    // text makes no run, so "<b></b>" leaves nothing behind.
    auto flush = [&] {
        if (!pending.empty())
            runs.push_back({std::move(pending), style.color, style.bold});
        // A moved-from string has unspecified contents; clearing makes it usable again.
        pending.clear();
    };

    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const auto close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                if (tag == "b") {
                    flush();
                    boldStack.push_back(style);
                    style.bold = true;
                } else if (tag == "/b" && !boldStack.empty()) {
                    flush();
                    style.bold = boldStack.back().bold;
                    boldStack.pop_back();
                } else if (tag.starts_with("color=")) {
                    const auto color = ParseColor(tag.substr(6));
                    if (color) {
                        flush();
                        colorStack.push_back(style);
                        style.color = *color;
                    } else {
                        handled = false;
                    }
                } else if (tag == "/color" && !colorStack.empty()) {
                    flush();
                    style.color = colorStack.back().color;
                    colorStack.pop_back();
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only this one character is taken as text, not everything up to the '>'. In "<3 <b>x</b>"
        // the first candidate is "3 <b", which fails, and the scan still reaches the real "<b>".
        pending.push_back(text[i]);
        ++i;
    }
    flush();
    return runs;
}

std::string PlainText(std::string_view text) {
    std::string plain;
    for (const TextRun& run : ParseRichText(text, Color::Black(), false)) plain += run.text;
    return plain;
}

}  // namespace engine
