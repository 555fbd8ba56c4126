/*
 * Copies a text byte by byte, replacing control characters with visible escapes. Backslashes are
 * copied unchanged, so a second pass alters nothing.
 */
#include "app/ScriptText.h"

#include <cstdio>

namespace fairo {

namespace {

std::string Escape(const char* format, unsigned char code) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, format, code);
    return escaped;
}

}  // namespace

std::string OneLine(std::string_view text) {
    std::string printable;
    printable.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // At the end `next` is 0, so a final lone 0xC2 is copied.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c == '\n')
            printable += "\\n";
        else if (c == '\r')
            printable += "\\r";
        else if (c == '\t')
            printable += "\\t";
        else if (c < 0x20 || c == 0x7F)
            printable += Escape("\\x%02x", c);
        else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            printable += Escape("\\u00%02x", next);
            ++i;
        } else {
            printable.push_back(static_cast<char>(c));
        }
    }
    return printable;
}

}  // namespace fairo
