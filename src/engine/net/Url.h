// Small address helpers shared by the HTTP client and the reachability check.
#pragma once

#include <string>
#include <string_view>

#include "engine/net/HttpRequest.h"

namespace engine {

// The host part of an absolute address, without IPv6 brackets; empty when it does not parse.
std::string UrlHost(std::string_view url);
// The scheme in lower case ("https"), empty when the address does not parse.
std::string UrlScheme(std::string_view url);
// "localhost", 127.0.0.0/8 and ::1.
bool IsLoopbackHost(std::string_view host);
// Percent-encodes everything but unreserved characters (letters, digits, "-._~").
std::string PercentEncode(std::string_view text);
// Why the app may not fetch the address, or empty when it may: https anywhere, plain http only
// on a loopback host.
std::string AddressRefusal(const std::string& address);
// "a=1&b=2" with every name and value percent-encoded.
std::string EncodeFields(const HttpFields& fields);

}  // namespace engine
