// A request as the API sees it, apart from any HTTP library: what the endpoints read.
#pragma once

#include <functional>
#include <string>

namespace fairo::server {

struct HttpRequest {
    std::string method;  // "GET", "POST", ...
    std::string target;  // path and query, as sent
    std::string authorization;
    std::string range;        // the Range header, for media
    std::string ifRange;      // the If-Range header
    std::string cookie;       // the Cookie header, for the organisers' page
    std::string csrfToken;    // the X-CSRF-Token header, for the organisers' page
    std::string contentType;  // the Content-Type header, for an organiser's upload
    std::string body;
    std::string clientAddress;
    // "https" or "http", as the client reached the server (through trusted proxies).
    std::string scheme = "http";
    // True once the client has closed its connection: work for it can be dropped.
    std::function<bool()> clientGone = [] {
        return false;
    };
};

}  // namespace fairo::server
