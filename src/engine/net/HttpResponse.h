// The outcome of one HTTP exchange. A transport failure (no connection, DNS, TLS, a limit
// passed, a redirect, or an HTTP error status) carries an error text in plain words for the
// screen, and its technical detail for the log; the body the server sent is kept either way,
// unless it passed the size limit.
#pragma once

#include <optional>
#include <string>

namespace engine {

struct HttpResponse {
    long status = 0;  // 0 when no reply came
    std::string body{};
    std::optional<std::string> error{};
    // What the transfer reported, for the log only; empty when the error text says it all.
    std::string detail{};

    bool TransportFailed() const { return error.has_value(); }
};

}  // namespace engine
