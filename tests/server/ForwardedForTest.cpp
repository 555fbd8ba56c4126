// Behind a trusted proxy the client is the one X-Forwarded-For names; nobody else's is believed.
#include <gtest/gtest.h>

#include "RawConnection.h"
#include "ServerFixture.h"
#include "http/ForwardedFor.h"
#include "security/SignInThrottle.h"

namespace fairo::server::test {
namespace {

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

class TrustedProxyTest : public ServerFixture {
  protected:
    // Connection: close makes the server end the connection after its reply, which is what
    // ReadToEnd waits for.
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
    // The test itself connects from loopback, so that is the proxy to trust; set before the server
    // starts.
    config.trustedProxies = {"127.0.0.1"};
    StartServer();
    // The password is always wrong, so each attempt uses up one free failure and the next is
    // throttled.
    for (int i = 0; i < ThrottlePolicy{}.freeFailures; ++i) {
        ASSERT_EQ(Login("203.0.113.7"), 401) << i;
    }
    EXPECT_EQ(Login("203.0.113.7"), 429);
    // Another client behind the same proxy is a pair of its own.
    EXPECT_EQ(Login("203.0.113.8"), 401);
}

}  // namespace
}  // namespace fairo::server::test
