// How the server reads a request with Beast: the parser's limits, the conversion to the API's
// HttpRequest, and the status that answers a request the parser refused. Shared by the network
// sessions and the fuzz target, so both read requests the same way. Includes Beast: keep it to
// the few sources that need it.
#pragma once

#include <boost/beast/http.hpp>

#include <cstddef>
#include <string>
#include <utility>

#include "http/HttpRequest.h"

namespace fairo::server {

inline constexpr std::size_t kHeaderLimit = 8 * 1024;
inline constexpr std::size_t kBodyLimit = 64 * 1024;

using RequestParser = boost::beast::http::request_parser<boost::beast::http::string_body>;

inline void LimitParser(RequestParser& parser) {
    parser.header_limit(kHeaderLimit);
    parser.body_limit(kBodyLimit);
}

// The body moves out of the message: it may be as large as an organiser's video.
inline HttpRequest ToHttpRequest(
    boost::beast::http::request<boost::beast::http::string_body>& message,
    std::string clientAddress) {
    HttpRequest request;
    request.method = std::string(message.method_string());
    request.target = std::string(message.target());
    request.authorization = std::string(message[boost::beast::http::field::authorization]);
    request.range = std::string(message[boost::beast::http::field::range]);
    request.ifRange = std::string(message[boost::beast::http::field::if_range]);
    request.cookie = std::string(message[boost::beast::http::field::cookie]);
    request.csrfToken = std::string(message["X-CSRF-Token"]);
    request.contentType = std::string(message[boost::beast::http::field::content_type]);
    request.body = std::move(message.body());
    request.clientAddress = std::move(clientAddress);
    return request;
}

// The reply status for a request the parser refused: too large a body 413, too large a header
// 431, anything else malformed 400.
inline int StatusForParseError(const boost::beast::error_code& error) {
    namespace http = boost::beast::http;
    if (error == http::error::body_limit) {
        return 413;
    }
    if (error == http::error::header_limit) {
        return 431;
    }
    return 400;
}

}  // namespace fairo::server
