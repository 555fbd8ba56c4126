// How long a request may take and how much it may bring back, set per kind of request. A
// request that passes a limit fails as a transport failure does; nothing is sent again.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>

namespace engine {

// What a request fetches, which picks its limits.
enum class HttpKind {
    Json,     // a reply of a server's API: small
    Picture,  // an image by address: larger
    Stream,   // a video read as it plays: no limit on its whole time or size
};

struct HttpLimits {
    // Until the connection, TLS included, is made.
    std::chrono::milliseconds connect{15'000};
    // Without a single byte arriving, at any point of the exchange.
    std::chrono::milliseconds idle{30'000};
    // The whole exchange. None for a stream, which lasts as long as it is watched.
    std::optional<std::chrono::milliseconds> total = std::chrono::milliseconds(60'000);
    // Bytes of the reply, headers and body together; a longer reply fails unread.
    std::size_t maxReply = std::size_t{1} << 20;
};

}  // namespace engine
