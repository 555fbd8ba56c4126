// A reply of the API: a status and a JSON body, or, for media, another type and headers.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fairo::server {

struct HttpResponse {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers{};
};

// Called once per request, from whichever thread finished it.
using Responder = std::function<void(HttpResponse)>;

}  // namespace fairo::server
