// A reply of the API: a status and a JSON body.
#pragma once

#include <functional>
#include <string>

namespace fairo::server {

struct HttpResponse {
    int status = 200;
    std::string body;
};

// Called once per request, from whichever thread finished it.
using Responder = std::function<void(HttpResponse)>;

}  // namespace fairo::server
