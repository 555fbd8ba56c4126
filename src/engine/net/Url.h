// Small address helpers shared by the HTTP client, the room client and the reachability check.
#pragma once

#include <string>
#include <string_view>

#include "engine/net/HttpRequest.h"

namespace engine {

// The host part of an absolute address, without IPv6 brackets; empty when it does not parse.
std::string UrlHost(std::string_view url);
// The scheme in lower case ("https"), empty when the address does not parse.
std::string UrlScheme(std::string_view url);
// The port as written, empty when the address names none (or does not parse).
std::string UrlPort(std::string_view url);
// The path with its query ("/rooms?x=1"), "/" when the address has none.
std::string UrlPathAndQuery(std::string_view url);
// The address of a WebSocket service beside an HTTP server: the same host and port, wss for
// https and ws for http, and this path ("/rooms"). Empty when the base does not parse or is
// not http(s).
std::string WebSocketAddressBeside(std::string_view httpBase, std::string_view path);
// "localhost", 127.0.0.0/8 and ::1.
bool IsLoopbackHost(std::string_view host);
// Percent-encodes everything but unreserved characters (letters, digits, "-._~").
std::string PercentEncode(std::string_view text);
// "a=1&b=2" with every name and value percent-encoded.
std::string EncodeFields(const HttpFields& fields);

}  // namespace engine
