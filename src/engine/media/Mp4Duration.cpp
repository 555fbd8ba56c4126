/*
 * Finds the movie header by walking nested MP4 boxes and divides its duration by its time scale.
 * FindBox is used twice, first on the whole file for `moov` and then on that box's body for
 * `mvhd`. The results are views into the caller's bytes, so nothing is copied on the way.
 */
#include "engine/media/Mp4Duration.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace engine {

namespace {

// The caller checks that `width` bytes exist at `at`.
std::uint64_t BigEndian(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Walks the boxes of `bytes` and returns the body of the first box of `type`.
std::optional<std::string_view> FindBox(std::string_view bytes, std::string_view type) {
    std::size_t at = 0;
    while (bytes.size() - at >= 8) {
        std::uint64_t size = BigEndian(bytes, at, 4);
        std::size_t header = 8;
        // A size of 1 means that the real one follows the type as 64 bits, making the header 16
        // bytes.
        if (size == 1) {
            if (bytes.size() - at < 16)
                return std::nullopt;
            size = BigEndian(bytes, at + 8, 8);
            header = 16;
        } else if (size == 0) {
            size = bytes.size() - at;  // runs to the end of the file
        }
        // Keeps `at` within the bytes, so the subtractions cannot wrap, and makes each step at
        // least 8 bytes, so the walk ends.
        if (size < header || size > bytes.size() - at)
            return std::nullopt;
        if (bytes.substr(at + 4, 4) == type)
            return bytes.substr(at + header, size - header);
        at += size;
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> Mp4Duration(std::string_view bytes) {
    const auto moov = FindBox(bytes, "moov");
    if (!moov)
        return std::nullopt;
    const auto mvhd = FindBox(*moov, "mvhd");
    if (!mvhd || mvhd->empty())
        return std::nullopt;
    const bool wide = (*mvhd)[0] == 1;  // version 1 keeps 64-bit times
    // Where the duration field ends: 24 + 8 in version 1, 16 + 4 otherwise. A duration of 90000 at
    // a scale of 600 is 150 seconds.
    const std::size_t need = wide ? 32 : 20;
    if (mvhd->size() < need)
        return std::nullopt;
    const std::uint64_t timescale = BigEndian(*mvhd, wide ? 20 : 12, 4);
    const std::uint64_t duration = BigEndian(*mvhd, wide ? 24 : 16, wide ? 8 : 4);
    if (timescale == 0)
        return std::nullopt;
    return static_cast<double>(duration) / static_cast<double>(timescale);
}

std::optional<double> Mp4DurationOfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    return Mp4Duration(bytes);
}

}  // namespace engine
