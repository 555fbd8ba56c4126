#include "engine/core/Resources.h"

#include <algorithm>
#include <cstdint>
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

std::optional<Vec2> Resources::PictureSize(std::string_view name) const {
    // The signature (8 bytes), the IHDR chunk's length and type (8), then width and height as
    // big-endian 32-bit numbers.
    const auto file = Find(name, "png");
    if (!file)
        return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header))
        return std::nullopt;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), header) ||
        !std::equal(header + 12, header + 16, "IHDR"))
        return std::nullopt;
    auto number = [&header](int at) {
        return static_cast<float>((std::uint32_t{header[at]} << 24) |
                                  (std::uint32_t{header[at + 1]} << 16) |
                                  (std::uint32_t{header[at + 2]} << 8) | header[at + 3]);
    };
    return Vec2{number(16), number(20)};
}

}  // namespace engine
