/*
 * Hands out signed addresses for the files of one folder and serves those files over HTTP.
 * AddressOf signs a stored name together with an expiry; Handle cuts the same name out of the
 * request target, recomputes the signature and only then touches the file system. The name is
 * checked twice: as text by IsPlainName, then as a resolved path against the folder. Each way
 * through Handle calls respond once, with a refusal or with the bytes read. Both methods are const
 * and take the time from the same clock.
 */
#include "api/MediaEndpoints.h"

#include <sodium.h>

#include <charconv>
#include <fstream>
#include <optional>
#include <system_error>

#include "http/FormFields.h"

namespace fairo::server {

namespace {

// The message goes into the JSON unescaped, so it must hold no quote, backslash or control
// character. Refusal(404, "No such file") gives {"code":404,"message":"No such file"}.
HttpResponse Refusal(int status, std::string_view message) {
    return {.status = status,
            .body = R"({"code":)" + std::to_string(status) + R"(,"message":")" +
                    std::string(message) + R"("})"};
}

// Takes the whole text or nothing: "12x", "+5", an empty text and a number beyond 64 bits give
// none. A leading minus is accepted, so callers check the sign themselves.
std::optional<std::int64_t> Decimal(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// A media name made of plain segments: no empty, "." or ".." segment, no backslash or NUL,
// nothing that a percent sign could still turn into one (names are matched as sent, never
// decoded).
bool IsPlainName(std::string_view name) {
    if (name.empty() || name.find_first_of("\\%", 0) != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = name.find('/', start);
        // With no further slash the length is a huge number, which substr cuts to the end of the
        // name. "a//b" and "/a" both yield an empty segment and are refused; the latter matters
        // because joining an absolute path to the folder would replace the folder.
        const std::string_view segment = name.substr(start, slash - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        if (slash == std::string_view::npos)
            return true;
        start = slash + 1;
    }
}

// The comparison is case-sensitive, so ".MP4" goes out as plain bytes.
std::string ContentType(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    if (extension == ".mp4")
        return "video/mp4";
    if (extension == ".png")
        return "image/png";
    if (extension == ".jpg" || extension == ".jpeg")
        return "image/jpeg";
    return "application/octet-stream";
}

struct ByteRange {
    std::int64_t first = 0;
    std::int64_t last = 0;  // inclusive
};

// One range of a Range header ("bytes=0-", "bytes=100-199", "bytes=-500") against `size`:
// none when there is no such header or one this server does not take (several ranges), in
// which case the whole file goes; an empty range when it lies past the end.
std::optional<std::optional<ByteRange>> ParseRange(std::string_view header, std::int64_t size) {
    if (!header.starts_with("bytes=") || header.find(',') != std::string_view::npos)
        return std::nullopt;
    const std::string_view bounds = header.substr(6);
    const std::size_t dash = bounds.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    const std::string_view from = bounds.substr(0, dash);
    const std::string_view to = bounds.substr(dash + 1);
    if (from.empty()) {
        const auto suffix = Decimal(to);
        if (!suffix || *suffix <= 0)
            return std::nullopt;
        if (size == 0)
            return std::optional<ByteRange>{};
        // A suffix longer than the file means all of it: 5000 of 1000 bytes starts at 0, not at
        // -4000.
        return std::optional<ByteRange>{
            ByteRange{std::max<std::int64_t>(0, size - *suffix), size - 1}};
    }
    const auto first = Decimal(from);
    const auto last = to.empty() ? std::optional<std::int64_t>(size - 1) : Decimal(to);
    if (!first || !last)
        return std::nullopt;
    // Tested before the order of the bounds: for an empty file "bytes=0-" has last = -1, and must
    // count as past the end, not as malformed.
    if (*first >= size)
        return std::optional<ByteRange>{};
    if (*last < *first)
        return std::nullopt;
    return std::optional<ByteRange>{ByteRange{*first, std::min(*last, size - 1)}};
}

}  // namespace

MediaEndpoints::MediaEndpoints(std::filesystem::path folder, const std::filesystem::path& keyFile,
                               Clock clock)
    : folder_(std::move(folder)), signer_(keyFile), clock_(std::move(clock)) {}

// The line break keeps name and expiry apart in the signed text. The expiry is signed as text, so
// the same number written with a leading zero has another signature.
std::string MediaEndpoints::Signature(std::string_view name, std::string_view expires) const {
    return signer_.Hash(std::string(name) + "\n" + std::string(expires));
}

std::string MediaEndpoints::AddressOf(const std::string& stored) const {
    if (stored.find("://") != std::string::npos || !IsPlainName(stored))
        return stored;
    // With the clock at Unix second 1000 the address carries expires=4600, one hour later.
    const std::string expires = std::to_string(UnixSeconds(clock_() + kAddressLifetime));
    return "media/" + stored + "?expires=" + expires + "&signature=" + Signature(stored, expires);
}

// The target must start with kPrefix, as Handles checks; a target shorter than the prefix would
// make substr throw.
void MediaEndpoints::Handle(const HttpRequest& request, const Responder& respond) const {
    const std::string_view target = request.target;
    const std::size_t question = target.find('?');
    const std::string_view name = target.substr(kPrefix.size(), question - kPrefix.size());
    const std::string_view query =
        question == std::string_view::npos ? std::string_view{} : target.substr(question + 1);
    if (request.method != "GET")
        return respond(Refusal(405, "Media is read with GET"));
    if (!IsPlainName(name))
        return respond(Refusal(404, "No such file"));

    const auto fields = FormFields::Parse(query);
    const auto expires = fields ? fields->Get("expires") : std::nullopt;
    const auto signature = fields ? fields->Get("signature") : std::nullopt;
    const auto expiry = expires ? Decimal(*expires) : std::nullopt;
    // Without an expiry this stays empty and an empty signature would equal it; the test of expiry
    // below still refuses the request.
    const std::string expected = expires ? Signature(name, *expires) : std::string();
    // The sizes are compared first because sodium_memcmp reads the same number of bytes from both
    // sides. It takes the same time wherever the first difference lies.
    const bool signedRight =
        signature && signature->size() == expected.size() &&
        sodium_memcmp(signature->data(), expected.data(), expected.size()) == 0;
    if (!signedRight || !expiry || *expiry < UnixSeconds(clock_()))
        return respond(Refusal(403, "This address is not signed or has expired"));

    // The folder and the file with every link resolved: a link may not lead out of it.
    std::error_code error;
    const auto root = std::filesystem::canonical(folder_, error);
    const auto file =
        error ? std::filesystem::path() : std::filesystem::canonical(folder_ / name, error);
    // Compares whole path components, so a sibling folder "media2" does not pass for "media". The
    // file lies below the root when every component of the root was matched.
    const auto [rootEnd, fileIt] =
        std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    // The error must be tested first: a failed lookup leaves an empty path, and is_regular_file
    // then overwrites the error.
    if (error || rootEnd != root.end() || !std::filesystem::is_regular_file(file, error))
        return respond(Refusal(404, "No such file"));

    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(file, error));
    const auto modified = std::filesystem::last_write_time(file, error);
    if (error)
        return respond(Refusal(404, "No such file"));
    // Size and modification time in hex make the tag, so a change to either gives a new one. Two
    // 16-digit numbers, the quotes, the dash and the end mark take 36 bytes at most.
    char tag[64];
    std::snprintf(tag, sizeof tag, "\"%llx-%llx\"", static_cast<unsigned long long>(size),
                  static_cast<unsigned long long>(modified.time_since_epoch().count()));
    const std::string etag = tag;

    HttpResponse response;
    response.contentType = ContentType(file);
    response.headers = {{"ETag", etag}, {"Accept-Ranges", "bytes"}};
    // A range is served only of the file the client began with; after a change the whole new
    // file comes, so a reader notices rather than mixes two files.
    const bool sameFile = request.ifRange.empty() || request.ifRange == etag;
    const auto range = sameFile ? ParseRange(request.range, size) : std::nullopt;
    // For an empty file this is 0 to -1, which comes out as a body of zero bytes below.
    ByteRange sent{0, size - 1};
    if (range) {
        if (!*range) {
            response.status = 416;
            response.headers.emplace_back("Content-Range", "bytes */" + std::to_string(size));
            return respond(std::move(response));
        }
        sent = **range;
        // Shortened before Content-Range is written, so the header names the bytes really sent.
        // "bytes=0-" on a 10,000,000-byte file gives 0-4194303/10000000, from which the client
        // sees where to go on.
        sent.last = std::min<std::int64_t>(sent.last, sent.first + kLargestReply - 1);
        response.status = 206;
        response.headers.emplace_back("Content-Range", "bytes " + std::to_string(sent.first) + "-" +
                                                           std::to_string(sent.last) + "/" +
                                                           std::to_string(size));
    }
    std::ifstream in(file, std::ios::binary);
    response.body.resize(
        static_cast<std::size_t>(std::max<std::int64_t>(0, sent.last - sent.first + 1)));
    in.seekg(sent.first);
    // A read that comes up short, say because the file shrank after its size was taken, fails
    // here, and the prepared headers are dropped with the response.
    if (!in.read(response.body.data(), static_cast<std::streamsize>(response.body.size())))
        return respond(Refusal(500, "The file could not be read"));
    respond(std::move(response));
}

}  // namespace fairo::server
