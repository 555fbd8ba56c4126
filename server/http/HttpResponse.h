// A reply of the API: a status, a JSON body, and for a refusal that ends by itself the seconds
// to wait before trying again (sent as Retry-After).
#pragma once

#include <functional>
#include <string>

namespace fairo::server {

struct HttpResponse {
    int status = 200;
    std::string body;
    int retryAfterSeconds = 0;  // 0: none
};

// Called once per request, from whichever thread finished it.
using Responder = std::function<void(HttpResponse)>;

}  // namespace fairo::server
