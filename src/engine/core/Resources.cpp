/*
 * Maps resource names to files in two folders, the content folder before the built-in root.
 * Lookups by name first go through RelativeFile, which refuses an unsuitable name before it is
 * joined to a folder. Find settles for a regular file being there, while LoadFirst also runs the
 * reader and moves on to the built-in file when that fails. PictureSize reads the header of
 * whatever Find returns.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "engine/core/Runtime.h"

namespace engine {

namespace {

// The file name below a folder, or none for a name that is not safe.
std::optional<std::filesystem::path> RelativeFile(std::string_view name,
                                                  std::string_view extension) {
    if (!IsSafeResourceName(name))
        return std::nullopt;
    // The extension is appended as text, so a dot in the name survives: "a.b" with "png" becomes
    // "a.b.png".
    std::string relative(name);
    if (!extension.empty()) {
        relative += '.';
        relative += extension;
    }
    return relative;
}

bool IsFile(const std::filesystem::path& file) {
    // With the error_code overload a failed query reads as false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

bool Exists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::exists(file, ec);
}

}  // namespace

bool IsSafeResourceName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return false;
    // "hub/map" passes and "hub/../map" does not. A trailing slash, as in "hub/", yields an empty
    // last part and is refused too.
    for (const auto& part : std::filesystem::path(name))
        if (part == ".." || part == "." || part.empty())
            return false;
    return true;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text(std::istreambuf_iterator<char>(in), {});
    if (in.bad())
        return std::nullopt;
    return text;
}

Resources::Resources(Runtime& runtime)
    : root_(runtime.AssetsDir()), content_(runtime.ContentDir()) {
    // Only a warning: content_ stays set, and since each lookup checks the disk again, files that
    // appear there later are used.
    if (!content_.empty() && !std::filesystem::is_directory(content_))
        runtime.GetLog().Warning("The content folder " + content_.string() +
                                 " does not exist; the built-in content is used");
}

std::optional<std::filesystem::path> Resources::Find(std::string_view name,
                                                     std::string_view extension) const {
    const auto relative = RelativeFile(name, extension);
    if (!relative)
        return std::nullopt;
    if (!content_.empty() && IsFile(content_ / *relative))
        return content_ / *relative;
    if (IsFile(root_ / *relative))
        return root_ / *relative;
    return std::nullopt;
}

void Resources::LoadFirst(std::string_view name, std::string_view extension, Log& log,
                          const Attempt& attempt) const {
    const auto relative = RelativeFile(name, extension);
    if (!relative) {
        log.Warning("Not a resource name: " + std::string(name));
        return;
    }
    // Without the test for an empty content_, the joined path would be relative to the working
    // directory. Exists rather than IsFile makes a folder of that name count as a replacement that
    // does not load, so it is reported rather than skipped silently.
    if (const auto replacement = content_ / *relative; !content_.empty() && Exists(replacement)) {
        // The reader's own lines about a replacement it rejects fold into the one line below,
        // which names its last (the reason it gave up).
        Log attemptLog;
        attemptLog.SetEcho(false);
        attemptLog.SetCapture(true);
        const bool loaded = IsFile(replacement) && attempt(replacement, attemptLog);
        if (loaded) {
            // Captured lines carry no level, so what the reader said about a file it accepted is
            // passed on as warnings.
            for (const std::string& line : attemptLog.Captured()) log.Warning(line);
            return;
        }
        // Nothing is captured when the replacement is not a regular file, as the reader never ran,
        // or when the reader gave up without a word.
        const std::string why =
            attemptLog.Captured().empty() ? "it cannot be read" : attemptLog.Captured().back();
        log.Warning("The content file " + replacement.string() + " does not load (" + why +
                    "); the built-in one is used");
    }
    const auto builtIn = root_ / *relative;
    if (!IsFile(builtIn)) {
        log.Error("Missing resource " + relative->string());
        return;
    }
    // The result is not needed: Load's value stays empty on failure, and the reader writes its
    // reason straight to the caller's log.
    attempt(builtIn, log);
}

std::optional<Vec2> Resources::PictureSize(std::string_view name) const {
    // The signature (8 bytes), the IHDR chunk's length and type (8), then width and height as
    // big-endian 32-bit numbers.
    const auto file = Find(name, "png");
    if (!file)
        return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    unsigned char header[24] = {};
    // A file shorter than 24 bytes fails here.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header))
        return std::nullopt;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), header) ||
        !std::equal(header + 12, header + 16, "IHDR"))
        return std::nullopt;
    // Bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640. Widening to unsigned first keeps a high top
    // byte from being shifted into the sign bit of an int.
    auto number = [&header](int at) {
        return static_cast<float>((std::uint32_t{header[at]} << 24) |
                                  (std::uint32_t{header[at + 1]} << 16) |
                                  (std::uint32_t{header[at + 2]} << 8) | header[at + 3]);
    };
    return Vec2{number(16), number(20)};
}

}  // namespace engine
