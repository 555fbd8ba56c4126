// One HTTP exchange as the caller describes it: method, address, headers, an URL-encoded form
// for the body and a query for the address. Fields are kept as given; the client encodes them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/net/HttpLimits.h"

namespace engine {

using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";
    std::string url{};
    // Header values may hold secrets (a bearer token): the client never logs them.
    HttpFields headers{};
    // Sent as application/x-www-form-urlencoded when the method is POST.
    HttpFields form{};
    // Percent-encoded and appended to the address.
    HttpFields query{};
    // Picks the client's limits for this request.
    HttpKind kind = HttpKind::Json;
};

}  // namespace engine
