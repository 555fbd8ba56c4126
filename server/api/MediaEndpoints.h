// The videos and thumbnails of the data directory's media/ folder, below "/admin/media/": GET
// with byte ranges (206 with Content-Range, 416 past the end, an ETag, If-Range), and nothing
// outside that folder reachable. Only participants reach a file: the catalogue, a bearer
// request, names each one by a short-lived signed address (an expiry and a keyed signature in
// the query); a wrong or expired signature gets 403. The key ("media.key", mode 0600) is made
// on first start. A reply carries at most a few MiB: a client reading on past that asks for the
// next range, so one request never holds a whole large file in memory.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "Clock.h"
#include "http/HttpRequest.h"
#include "http/HttpResponse.h"
#include "security/CodeHasher.h"

namespace fairo::server {

class MediaEndpoints {
  public:
    static constexpr std::string_view kPrefix = "/admin/media/";
    static constexpr std::chrono::seconds kAddressLifetime = std::chrono::hours(1);
    static constexpr std::size_t kLargestReply = 4u << 20;

    MediaEndpoints(std::filesystem::path folder, const std::filesystem::path& keyFile, Clock clock);

    static bool Handles(std::string_view target) { return target.starts_with(kPrefix); }
    void Handle(const HttpRequest& request, const Responder& respond) const;

    // What the catalogue gives for a stored media name ("videos/x.mp4"): its signed address
    // relative to the server's base address ("media/videos/x.mp4?expires=...&signature=...").
    // An absolute address (a file hosted elsewhere) is given as stored.
    std::string AddressOf(const std::string& stored) const;
    const std::filesystem::path& Folder() const { return folder_; }

  private:
    std::string Signature(std::string_view name, std::string_view expires) const;

    std::filesystem::path folder_;
    CodeHasher signer_;
    Clock clock_;
};

}  // namespace fairo::server
