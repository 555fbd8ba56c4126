// The client address and scheme of a request. Behind a proxy every connection comes from the proxy,
// which names the client in X-Forwarded-For; that header is believed only from the proxies the
// settings trust, since anyone else could write any address there; likewise X-Forwarded-Proto,
// the scheme the client used to reach the proxy.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fairo::server {

// The connection's own address, unless it is a trusted proxy that names a client: then the
// rightmost address of the header that is not itself a trusted proxy (each proxy appends the
// address it was reached from, so those left of it could be made up by the client).
std::string ClientAddress(const std::string& peer, std::string_view forwardedFor,
                          const std::vector<std::string>& trustedProxies);

// "https" or "http": what a trusted proxy wrote in X-Forwarded-Proto (the last value, when the
// header lists several, is the nearest proxy's), otherwise the connection's own scheme.
std::string ClientScheme(const std::string& peer, std::string_view forwardedProto,
                         const std::vector<std::string>& trustedProxies,
                         std::string_view ownScheme);

}  // namespace fairo::server
