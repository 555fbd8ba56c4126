#include "engine/core/Resources.h"

#include <fstream>
#include <iterator>

#include "engine/core/Runtime.h"

namespace engine {

bool IsSafeResourceName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == ".." || part == "." || part.empty())
            return false;
    return true;
}

Resources::Resources(Runtime& runtime) : root_(runtime.AssetsDir()) {}

std::optional<std::filesystem::path> Resources::Find(std::string_view name,
                                                     std::string_view extension) const {
    if (!IsSafeResourceName(name))
        return std::nullopt;
    std::string relative(name);
    if (!extension.empty()) {
        relative += '.';
        relative += extension;
    }
    const std::filesystem::path file = root_ / relative;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return std::nullopt;
    return file;
}

std::optional<std::string> Resources::LoadText(std::string_view name,
                                               std::string_view extension) const {
    const auto file = Find(name, extension);
    if (!file)
        return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace engine
