/*
 * Prepares the accounts and the server, and makes the organisers' calls with a session that is
 * passed in explicitly. OrganiserSignIn reads the cookie and CSRF token out of the reply, and Call
 * sends them back through a new client each time, so no state is carried between calls except the
 * session itself. Settings have to be in `config` before SetUp starts the server.
 */
#include "OrganiserFixture.h"

#include <regex>

namespace fairo::server::test {

OrganiserFixture::OrganiserFixture() {
    // Feeds end soon, so that a test can read one to its end.
    config.api.organiser.feed.poll = std::chrono::milliseconds(50);
    config.api.organiser.feed.lifetime = std::chrono::seconds(1);
}

void OrganiserFixture::SetUp() {
    organiserId_ = AddAccount(kOrganiser, "Olga", kOrganiserPassword, Role::Organiser);
    anaId_ = AddAccount("ana@fairo.test", "Ana", "right horse");
    StartServer();
}

Reply OrganiserFixture::OrganiserSignIn(TestClient& http, const std::string& email,
                                        const std::string& password, OrganiserSession* session,
                                        const std::string& cookie) {
    Form headers;
    if (!cookie.empty()) {
        headers.emplace_back("Cookie", cookie);
    }
    const Reply reply = http.Send("POST", "/organiser/api/sign-in", headers,
                                  EncodeForm({{"email", email}, {"password", password}}));
    std::smatch id;
    const std::string setCookie = reply.Header("Set-Cookie");
    // The session is filled in only from a cookie of exactly 64 hex digits. Otherwise it stays as
    // it was, which SignInOrganiser notices by its empty cookie.
    if (session != nullptr && reply.status == 200 &&
        std::regex_search(setCookie, id, std::regex("^(fairo_organiser=[0-9a-f]{64});"))) {
        *session = {id[1], reply.body["data"]["csrf"].get<std::string>()};
    }
    return reply;
}

OrganiserSession OrganiserFixture::SignInOrganiser() {
    TestClient http = Client();
    OrganiserSession session;
    const Reply reply = OrganiserSignIn(http, kOrganiser, kOrganiserPassword, &session);
    EXPECT_EQ(reply.status, 200) << reply.body.dump();
    EXPECT_FALSE(session.cookie.empty()) << reply.Header("Set-Cookie");
    return session;
}

Reply OrganiserFixture::Call(const OrganiserSession& session, const std::string& method,
                             const std::string& path, const std::string& body,
                             const std::string* csrf, const std::string& contentType) {
    Form headers{{"Cookie", session.cookie}};
    // A pointer keeps two cases apart: null takes the session's token, an empty string sends no
    // header.
    const std::string& token = csrf != nullptr ? *csrf : session.csrf;
    if (!token.empty()) {
        headers.emplace_back("X-CSRF-Token", token);
    }
    return Client().Send(method, "/organiser/api/" + path, headers, body, contentType);
}

std::int64_t OrganiserFixture::Count(const std::string& table) const {
    // A table name cannot be a bound parameter, so it is joined into the text; COUNT gives one row
    // even for an empty table.
    return AsInt(OpenDatabase()->Query("SELECT COUNT(*) FROM " + table).at(0).at(0));
}

}  // namespace fairo::server::test
