// A server with one organiser and one participant, and the organisers' page's way of calling
// it: the session cookie and, for a change, the session's CSRF token.
#pragma once

#include <cstdint>
#include <string>

#include "ServerFixture.h"

namespace fairo::server::test {

struct OrganiserSession {
    std::string cookie;  // "fairo_organiser=ID", as the browser sends it
    std::string csrf;
};

class OrganiserFixture : public ServerFixture {
  protected:
    OrganiserFixture();

    void SetUp() override;

    // The sign-in's reply; the session, when it succeeded, in `session`.
    Reply OrganiserSignIn(TestClient& http, const std::string& email, const std::string& password,
                          OrganiserSession* session = nullptr, const std::string& cookie = "");
    // Signs the organiser in; fails the test unless it succeeds.
    OrganiserSession SignInOrganiser();
    // A call below /organiser/api/ with the session's cookie, and its CSRF token unless `csrf`
    // names another one (empty: none).
    Reply Call(const OrganiserSession& session, const std::string& method, const std::string& path,
               const std::string& body = "", const std::string* csrf = nullptr,
               const std::string& contentType = "application/x-www-form-urlencoded");
    std::int64_t Count(const std::string& table) const;

    static constexpr const char* kOrganiser = "olga@fairo.test";
    static constexpr const char* kOrganiserPassword = "organiser pass";
    std::int64_t organiserId_ = 0;
    std::int64_t anaId_ = 0;
};

}  // namespace fairo::server::test
