/*
 * Takes addresses apart with libcurl's URL parser and builds WebSocket addresses and encoded form
 * text. The part readers go through one helper that parses the address afresh on each call and
 * answers with an empty string on failure, so callers test for empty and catch no parse errors.
 * Nothing here touches the network.
 */
#include "engine/net/Url.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace engine {

namespace {

// Lets unique_ptr free the handle on every return path.
struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

std::string UrlPart(std::string_view url, CURLUPart which) {
    std::unique_ptr<CURLU, UrlDeleter> handle(curl_url());
    if (!handle)
        return {};
    // The view may not end in a null character, which curl needs, so it is copied.
    const std::string text(url);
    // Any scheme parses (ws, wss); callers decide which they accept.
    if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
        CURLUE_OK)
        return {};
    char* part = nullptr;
    // Fails for a part the address lacks. With flags 0 no default is filled in for the port, so an
    // https address without one gives an empty port, not 443.
    if (curl_url_get(handle.get(), which, &part, 0) != CURLUE_OK)
        return {};
    // The text belongs to the caller of curl_url_get, so it is copied and then freed with
    // curl_free.
    std::string result(part);
    curl_free(part);
    return result;
}

}  // namespace

std::string UrlHost(std::string_view url) {
    std::string host = UrlPart(url, CURLUPART_HOST);
    // Turns "[::1]" into "::1", the form inet_pton takes in IsLoopbackHost.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    return host;
}

std::string UrlScheme(std::string_view url) {
    std::string scheme = UrlPart(url, CURLUPART_SCHEME);
    // tolower is undefined for negative values, hence the unsigned char.
    std::ranges::transform(scheme, scheme.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

std::string UrlPort(std::string_view url) {
    return UrlPart(url, CURLUPART_PORT);
}

// A fragment is left out. An address that does not parse also gives "/", so this result alone does
// not reveal a bad one.
std::string UrlPathAndQuery(std::string_view url) {
    std::string path = UrlPart(url, CURLUPART_PATH);
    if (path.empty())
        path = "/";
    const std::string query = UrlPart(url, CURLUPART_QUERY);
    return query.empty() ? path : path + "?" + query;
}

std::string WebSocketAddressBeside(std::string_view httpBase, std::string_view path) {
    const std::string scheme = UrlScheme(httpBase);
    if (scheme != "https" && scheme != "http")
        return {};
    const std::string host = UrlHost(httpBase);
    if (host.empty())
        return {};
    std::string address = (scheme == "https" ? "wss://" : "ws://");
    // Only an IPv6 host contains a colon; it gets its brackets back so that its colons do not run
    // into the port.
    address += host.find(':') == std::string::npos ? host : "[" + host + "]";
    if (const std::string port = UrlPort(httpBase); !port.empty())
        address += ":" + port;
    // Appended as given, so `path` must bring its own leading slash. The base's path and query are
    // dropped.
    address += path;
    return address;
}

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost")
        return true;
    const std::string text(host);
    in_addr v4{};
    // In host byte order the top byte is the first number: 0x7F000001 >> 24 is 127. Names other
    // than localhost are not looked up.
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // As a signed char, a byte above 0x7F would give a negative index into kHex. Here 0xC3
        // becomes "%C3".
        const auto c = static_cast<unsigned char>(ch);
        const bool alnum =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (alnum || c == '-' || c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string EncodeFields(const HttpFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Even an empty name and value leave "=", so `out` is empty only before the first field.
        if (!out.empty())
            out += '&';
        out += PercentEncode(name);
        out += '=';
        out += PercentEncode(value);
    }
    return out;
}

}  // namespace engine
