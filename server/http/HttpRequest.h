// A request as the API sees it, apart from any HTTP library: what the endpoints read.
#pragma once

#include <string>

namespace fairo::server {

struct HttpRequest {
    std::string method;  // "GET", "POST", ...
    std::string target;  // path and query, as sent
    std::string authorization;
    std::string range;    // the Range header, for media
    std::string ifRange;  // the If-Range header
    std::string body;
    std::string clientAddress;
};

}  // namespace fairo::server
