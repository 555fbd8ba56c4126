// Behind a trusted proxy the client is the one X-Forwarded-For names, and its scheme the one
// X-Forwarded-Proto names; nobody else's are believed.
#include <gtest/gtest.h>

#include "RawConnection.h"
#include "ServerFixture.h"
#include "http/ForwardedFor.h"
#include "http/HttpListener.h"
#include "security/SignInThrottle.h"

namespace fairo::server::test {
namespace {

// Checks the rules for believing forwarding headers, first on ClientAddress and ClientScheme
// through tables of cases, then through a listener and a whole server. The address of the
// connecting peer decides: unless it is in the trusted list, the headers are ignored and the
// connection's own address and scheme stand. SchemeSeen and Login write their requests by hand
// over a raw connection, so that the headers are exactly those of the test. The last test shows
// that sign-in throttling counts by the address found this way.
TEST(ForwardedForTest, OnlyATrustedProxyNamesTheClient) {
    const std::vector<std::string> trusted = {"10.0.0.1", "10.0.0.2"};
    struct Case {
        const char* peer;
        const char* header;
        const char* client;
    };
    for (const Case& c :
         {Case{"198.51.100.9", "203.0.113.7", "198.51.100.9"},
          Case{"10.0.0.1", "203.0.113.7", "203.0.113.7"},
          Case{"10.0.0.1", "1.2.3.4, 203.0.113.7", "203.0.113.7"},
          Case{"10.0.0.1", "203.0.113.7, 10.0.0.2", "203.0.113.7"},
          Case{"10.0.0.1", " 2001:db8::1 ", "2001:db8::1"},
          Case{"10.0.0.1", "not an address", "10.0.0.1"}, Case{"10.0.0.1", "", "10.0.0.1"}}) {
        EXPECT_EQ(ClientAddress(c.peer, c.header, trusted), c.client) << c.peer << " " << c.header;
    }
}

TEST(ForwardedForTest, OnlyATrustedProxyNamesTheScheme) {
    const std::vector<std::string> trusted = {"10.0.0.1"};
    struct Case {
        const char* peer;
        const char* header;
        const char* own;
        const char* scheme;
    };
    // The last of several schemes counts, blanks and case do not matter, and an unknown or empty
    // value leaves the connection's own scheme.
    for (const Case& c :
         {Case{"198.51.100.9", "https", "http", "http"}, Case{"10.0.0.1", "https", "http", "https"},
          Case{"10.0.0.1", " HTTPS ", "http", "https"}, Case{"10.0.0.1", "http", "https", "http"},
          Case{"10.0.0.1", "http, https", "http", "https"},
          Case{"10.0.0.1", "gopher", "https", "https"}, Case{"10.0.0.1", "", "http", "http"}}) {
        EXPECT_EQ(ClientScheme(c.peer, c.header, trusted, c.own), c.scheme)
            << c.peer << " " << c.header;
    }
}

// The scheme a request arrived with, as the listener hands it to the API.
std::string SchemeSeen(const std::vector<std::string>& trustedProxies) {
    ListenerSettings settings;
    settings.trustedProxies = trustedProxies;
    settings.log = [](const std::string&) {
    };
    // The handler answers with the scheme as the body, which makes it readable from outside.
    HttpListener listener(settings, [](const HttpRequest& request, Responder respond) {
        respond(HttpResponse{200, request.scheme, "text/plain"});
    });
    RawConnection connection(listener.Port());
    // `Connection: close` lets ReadToEnd finish right after the reply.
    connection.Send(
        "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\nX-Forwarded-Proto: https\r\n\r\n");
    const std::string reply = connection.ReadToEnd();
    return reply.substr(reply.find("\r\n\r\n") + 4);
}

TEST(ForwardedForTest, TheRequestCarriesTheSchemeATrustedProxyNames) {
    EXPECT_EQ(SchemeSeen({"127.0.0.1"}), "https");
    EXPECT_EQ(SchemeSeen({}), "http");
}

class TrustedProxyTest : public ServerFixture {
  protected:
    int Login(const std::string& forwardedFor) {
        const std::string body = "email=ana%40fairo.test&password=guess";
        RawConnection connection(Port());
        connection.Send(
            "POST /admin/api/login HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
            "Content-Type: application/x-www-form-urlencoded\r\nX-Forwarded-For: " +
            forwardedFor + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
            body);
        return StatusOf(connection.ReadToEnd());
    }
};

TEST_F(TrustedProxyTest, ThrottlingFollowsTheForwardedClient) {
    AddAccount("ana@fairo.test", "Ana", "right horse");
    config.trustedProxies = {"127.0.0.1"};
    StartServer();
    // Uses up the failures the default policy allows, each still a plain 401; the next one is
    // answered 429.
    for (int i = 0; i < ThrottlePolicy{}.freeFailures; ++i) {
        ASSERT_EQ(Login("203.0.113.7"), 401) << i;
    }
    EXPECT_EQ(Login("203.0.113.7"), 429);
    // Another client behind the same proxy is a pair of its own.
    EXPECT_EQ(Login("203.0.113.8"), 401);
}

}  // namespace
}  // namespace fairo::server::test
