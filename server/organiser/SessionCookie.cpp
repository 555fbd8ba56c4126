/*
 * Picks the organiser's session id out of a request's Cookie header and builds the header value
 * that sets or ends that cookie, both under the one name kSessionCookieName.
 */
#include "organiser/SessionCookie.h"

#include "security/Tokens.h"

namespace fairo::server {

std::optional<std::string> SessionIdFrom(std::string_view cookieHeader) {
    // "a=1; fairo_organiser=ID; b=2"
    while (!cookieHeader.empty()) {
        const auto end = cookieHeader.find(';');
        std::string_view pair = cookieHeader.substr(0, end);
        // Without the npos case, end + 1 would wrap to 0 and the loop would read the same text
        // forever.
        cookieHeader =
            end == std::string_view::npos ? std::string_view{} : cookieHeader.substr(end + 1);
        while (pair.starts_with(' ')) {
            pair.remove_prefix(1);
        }
        const auto equals = pair.find('=');
        // A pair of the right name but the wrong form is passed over, and the search goes on.
        if (equals != std::string_view::npos && pair.substr(0, equals) == kSessionCookieName &&
            IsTokenText(pair.substr(equals + 1))) {
            return std::string(pair.substr(equals + 1));
        }
    }
    return std::nullopt;
}

std::string SessionCookie(std::string_view id, bool secure) {
    std::string cookie = std::string(kSessionCookieName) + "=" + std::string(id) +
                         "; Path=/organiser/; HttpOnly; SameSite=Strict";
    if (id.empty()) {
        cookie += "; Max-Age=0";
    }
    if (secure) {
        cookie += "; Secure";
    }
    return cookie;
}

}  // namespace fairo::server
