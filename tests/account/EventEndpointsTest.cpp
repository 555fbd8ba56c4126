/*
 * Checks the event requests against a canned server in both directions: what each one sends, and
 * how each one judges the answer. A single table pairs every request with the method, path,
 * parameters, token use and success test expected of it, and both tests walk that table. Each
 * request goes through Send, which runs the runtime until the exchange has settled, so the
 * server's last received request belongs to the row at hand. The fixture stores a token
 * beforehand, for the rows that must carry it.
 */
#include "account/EventEndpoints.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "account/FairoConstants.h"
#include "support/SceneDriver.h"

namespace fairo {
namespace {

using Fields = std::multimap<std::string, std::string>;

struct Endpoint {
    const char* name;
    EventRequest request;
    const char* method;
    // Below the base address.
    const char* path;
    // Decoded values by name, whether they travelled in a form or in a query. A multimap compares
    // equal whatever the order of different names, yet still shows a field that was sent twice.
    Fields params;
    bool bearer;
    // Which rule the request should use to call its reply a success; the second test picks its
    // expected result by this.
    ReplyTest test;
};

// Every endpoint of the event API as the server receives it, with its own test of success.
std::vector<Endpoint> AllEndpoints() {
    const Fields user{{"user_id", "17"}};
    // Some values hold spaces, "&", "=" and "+" on purpose. Sent unescaped, "12&3" would break
    // into two parameters and the "+" in "a=b+c d" would arrive as a space; the outer spaces of
    // the password must survive as well.
    return {
        {"sign-in",
         EventEndpoints::Login("a b@x.test", " pass word "),
         "POST",
         "api/login",
         {{"email", "a b@x.test"},
          {"password", " pass word "},
          {"device_name", "My Device"},
          {"device_type", "Mobile"},
          {"device_id", "xxxx"}},
         false,
         ReplyTest::Status200},
        {"reset request",
         EventEndpoints::ResetPassword("m@x.test"),
         "POST",
         "api/forgot-password",
         {{"email", "m@x.test"}},
         false,
         ReplyTest::Code200},
        {"reset confirmation",
         EventEndpoints::VerifyOtp("12&3", "a=b+c d"),
         "GET",
         "api/verify_otp",
         {{"otp_code", "12&3"}, {"password", "a=b+c d"}},
         false,
         ReplyTest::Code200},
        {"sign-out",
         EventEndpoints::Logout("17"),
         "GET",
         "api/logout/17",
         {},
         true,
         ReplyTest::Parses},
        {"score submission",
         EventEndpoints::SubmitScore("17", Games::Zador, 120),
         "POST",
         "api/leaderboard",
         {{"user_id", "17"}, {"games", "5"}, {"scores", "120"}},
         true,
         ReplyTest::Code200},
        {"own scores", EventEndpoints::MyScores("17"), "POST", "api/getscores", user, true,
         ReplyTest::Code200},
        {"top scorers",
         EventEndpoints::TopScorers(),
         "GET",
         "api/getTopScorers",
         {},
         true,
         ReplyTest::Code200},
        {"voucher totals",
         EventEndpoints::VoucherTotals("17"),
         "GET",
         "api/get-reward-list/17",
         {},
         true,
         ReplyTest::Code200},
        {"voucher claim", EventEndpoints::ClaimVoucher("17"), "POST", "api/add-reward", user, true,
         ReplyTest::Parses},
        {"video catalogue",
         EventEndpoints::Videos("17"),
         "GET",
         "api/videos/17",
         {},
         true,
         ReplyTest::Code200},
        {"video like",
         EventEndpoints::VideoLike(9, "17"),
         "POST",
         "api/video-likes",
         {{"video_id", "9"}, {"video_likes", "1"}, {"user_id", "17"}},
         true,
         ReplyTest::Parses},
        {"video view",
         EventEndpoints::VideoView(9, "17"),
         "POST",
         "api/video-views-count",
         {{"video_id", "9"}, {"video_count", "1"}, {"user_id", "17"}},
         true,
         ReplyTest::Code200},
    };
}

class EventEndpointsTest : public testing::SceneTest {
  protected:
    // Stored for every test, so that requests which should go out without a token are tried while
    // one is available.
    EventEndpointsTest() { store.SetString(FairoConstants::Token, "tok-secret-123"); }

    // Returns the reply, or nothing if the handler never ran, which callers assert against. The
    // handler also fails the test if it is called a second time for one request.
    std::optional<EventReply> Send(const EventRequest& request) {
        std::optional<EventReply> got;
        request.Send(owner, [&](const EventReply& reply) {
            EXPECT_FALSE(got) << "handled twice";
            got = reply;
        });
        EXPECT_TRUE(testing::Settle(runtime));
        return got;
    }

    engine::SceneObject& owner = runtime.CurrentScene().CreateObject("Screen");
};

TEST_F(EventEndpointsTest, EachEndpointReachesTheServerInItsWireForm) {
    const std::vector<Endpoint> endpoints = AllEndpoints();
    // Keeps the table complete: a row lost in editing would otherwise go unnoticed, as the loop
    // would just run fewer times.
    ASSERT_EQ(endpoints.size(), 12u);
    for (const Endpoint& e : endpoints) {
        SCOPED_TRACE(e.name);
        // The answer has to be in place before the request goes out. Status 200 with a code of 200
        // satisfies all three success tests, so every row can use it.
        server.Reply(e.path, 200, R"({"code": 200})");
        ASSERT_TRUE(Send(e.request));
        const testing::Received received = server.Last();
        EXPECT_EQ(received.method, e.method);
        EXPECT_EQ(received.path, std::string("/admin/") + e.path);
        EXPECT_EQ(received.params, e.params);
        // Made a std::string so that the text is compared; two const char pointers would be
        // compared by address. The form content type is required of POST requests alone.
        if (e.method == std::string("POST")) {
            EXPECT_EQ(received.contentType, "application/x-www-form-urlencoded");
        }
        // Checked in both directions: sign-in and the two reset steps must not send the stored
        // token, and the other nine must.
        EXPECT_EQ(received.hasAuthorization, e.bearer);
        if (e.bearer) {
            EXPECT_EQ(received.authorization, "Bearer tok-secret-123");
        }
    }
    // By now the token has gone out with nine requests, so a log line that printed the header
    // would show here.
    EXPECT_EQ(LogText().find("tok-secret-123"), std::string::npos);
}

TEST_F(EventEndpointsTest, EachEndpointJudgesItsReplyByItsOwnTest) {
    struct Case {
        int status;
        const char* body;
        // The outcome expected of the same reply under each of the three success tests.
        bool status200;
        bool code200;
        bool parses;
    };
    // The code must be the number 200, so "200" in quotes fails. Status200 ignores the body and
    // accepts "<html>", but wants exactly 200 and refuses 201, while Code200 accepts that 201 for
    // the code in its body.
    const Case cases[] = {
        {200, R"({"code": 200})", true, true, true},
        {200, R"({"code": "200"})", true, false, true},
        {200, R"({"code": 401})", true, false, true},
        {200, "<html>", true, false, false},
        {201, R"({"code": 200})", false, true, true},
        // An HTTP error status is a transport failure whatever the body says.
        {500, R"({"code": 200})", false, false, false},
    };
    // Every request meets every reply, 12 by 6, so one that was given the wrong success test fails
    // on at least one row.
    for (const Endpoint& e : AllEndpoints()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(e.name) + " " + std::to_string(c.status) + " " + c.body);
            server.Reply(e.path, c.status, c.body);
            const std::optional<EventReply> reply = Send(e.request);
            ASSERT_TRUE(reply);
            // Picks the column for this endpoint's rule: for the 201 reply, sign-in expects false,
            // while score submission expects true.
            const bool expected = e.test == ReplyTest::Status200 ? c.status200
                                  : e.test == ReplyTest::Code200 ? c.code200
                                                                 : c.parses;
            EXPECT_EQ(reply->Succeeded(), expected);
            EXPECT_EQ(reply->TransportFailed(), c.status >= 400);
            // The body is parsed independently of success: the 500 reply still has one, and only
            // "<html>" leaves it empty. Every JSON body in the cases starts with a brace, so the
            // first character is enough to tell.
            EXPECT_EQ(reply->body.has_value(), c.body[0] == '{');
        }
    }
}

}  // namespace
}  // namespace fairo
