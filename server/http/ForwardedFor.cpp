/*
 * Finds the client by walking X-Forwarded-For from right to left, and its scheme from the last
 * value of X-Forwarded-Proto. Both headers are ignored unless the peer is a trusted proxy.
 */
#include "http/ForwardedFor.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>

namespace fairo::server {

namespace {

bool IsTrusted(std::string_view address, const std::vector<std::string>& trustedProxies) {
    // Addresses are compared as text, so a setting must be spelled exactly as the address arrives.
    return std::ranges::find(trustedProxies, address) != trustedProxies.end();
}

bool IsAddress(const std::string& text) {
    unsigned char bytes[sizeof(in6_addr)];
    return inet_pton(AF_INET, text.c_str(), bytes) == 1 ||
           inet_pton(AF_INET6, text.c_str(), bytes) == 1;
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string ClientAddress(const std::string& peer, std::string_view forwardedFor,
                          const std::vector<std::string>& trustedProxies) {
    if (!IsTrusted(peer, trustedProxies)) {
        return peer;
    }
    std::string client = peer;
    // With P and Q trusted, peer P and the header "X, C, Q", the walk passes Q, stops at C and
    // never looks at X.
    while (!forwardedFor.empty()) {
        const auto comma = forwardedFor.rfind(',');
        const std::string hop(Trimmed(
            comma == std::string_view::npos ? forwardedFor : forwardedFor.substr(comma + 1)));
        forwardedFor =
            comma == std::string_view::npos ? std::string_view{} : forwardedFor.substr(0, comma);
        // An empty or unparsable entry ends the walk, keeping the last valid address found, or the
        // peer if there was none.
        if (!IsAddress(hop)) {
            break;
        }
        client = hop;
        if (!IsTrusted(hop, trustedProxies)) {
            break;
        }
    }
    return client;
}

std::string ClientScheme(const std::string& peer, std::string_view forwardedProto,
                         const std::vector<std::string>& trustedProxies,
                         std::string_view ownScheme) {
    if (!IsTrusted(peer, trustedProxies)) {
        return std::string(ownScheme);
    }
    const auto comma = forwardedProto.rfind(',');
    std::string scheme(Trimmed(comma == std::string_view::npos ? forwardedProto
                                                               : forwardedProto.substr(comma + 1)));
    std::ranges::transform(scheme, scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    // Values are lowered first, so "HTTPS" counts; a missing or different value falls back to the
    // connection's own scheme.
    return scheme == "https" || scheme == "http" ? scheme : std::string(ownScheme);
}

}  // namespace fairo::server
