/*
 * Flattens each message to one line, then echoes it, captures it or does both, as two independent
 * switches decide.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only for a value outside the enum.
    return "info";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    std::string line(message);
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    if (echo_)
        std::fprintf(stderr, "[%s] %s\n", Prefix(level), line.c_str());
    // The line is moved away here, so the echo has to come first.
    if (capture_)
        captured_.push_back(std::move(line));
}

// Matches within single entries, so text spanning two of them is not found.
bool Log::Contains(std::string_view text) const {
    return std::any_of(captured_.begin(), captured_.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

}  // namespace engine
