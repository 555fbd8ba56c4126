// The outcome of one HTTP exchange. A transport failure (no connection, DNS, TLS, or an HTTP
// error status) carries an error text; the body the server sent is kept either way.
#pragma once

#include <optional>
#include <string>

namespace engine {

struct HttpResponse {
    long status = 0;  // 0 when no reply came
    std::string body{};
    std::optional<std::string> error{};

    bool TransportFailed() const { return error.has_value(); }
};

}  // namespace engine
