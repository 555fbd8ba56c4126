// The organiser's session cookie: the session id (64 hex digits) under one name, limited to the
// organisers' page, out of reach of scripts (HttpOnly), never sent with a request another site
// starts (SameSite=Strict), and only over HTTPS when the page was reached over HTTPS (Secure).
// It ends with the browser; the server ends the session itself at sign-out or expiry.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fairo::server {

inline constexpr std::string_view kSessionCookieName = "fairo_organiser";

// The session id a Cookie header carries; none unless it has the form of one.
std::optional<std::string> SessionIdFrom(std::string_view cookieHeader);
// The Set-Cookie value that hands over a new session id, or ends the cookie (an empty id).
std::string SessionCookie(std::string_view id, bool secure);

}  // namespace fairo::server
