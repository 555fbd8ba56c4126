// The whole text of a file, empty when it cannot be read: a log to show when a program a test
// started fails, or a configuration to fill in.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fairo::testing {

inline std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace fairo::testing
