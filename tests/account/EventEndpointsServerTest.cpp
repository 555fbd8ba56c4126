// The app's requests against the reference event server run as a child process: every
// endpoint's wire form is one the server understands, so each passes its own test of success.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "ServerProcess.h"
#include "account/AccountStore.h"
#include "account/EventEndpoints.h"
#include "account/FairoConstants.h"
#include "account/ServerSettings.h"
#include "engine/core/Runtime.h"
#include "support/Pump.h"
#include "support/TempDir.h"

namespace fairo {
namespace {

class EventEndpointsServerTest : public ::testing::Test {
  protected:
    EventEndpointsServerTest() {
        // The members are built before this body runs, so the child process already has a port to
        // ask for.
        runtime.GetService<ServerSettings>().SetBaseUrl(
            "http://127.0.0.1:" + std::to_string(server.Port()) + "/admin/");
    }

    // Sends one request and runs the runtime until it settles, which turns the callback into a
    // plain return value. The handler writes to a local variable, so it has to run before this
    // method returns. If it never ran, the caller gets a default reply rather than a read of an
    // empty optional.
    EventReply Send(const EventRequest& request) {
        std::optional<EventReply> got;
        request.Send(owner, [&](const EventReply& reply) { got = reply; });
        EXPECT_TRUE(testing::Settle(runtime));
        return got.value_or(EventReply{});
    }
    // The one-time code the server last wrote to its outbox; codes are delivered after the
    // answer, so this waits (generously) for the first.
    std::string LastCode() const {
        // A steady clock keeps the wait at 30 seconds even if the system time is changed
        // meanwhile.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::string last;
        while (last.empty() && std::chrono::steady_clock::now() < deadline) {
            // Opened afresh on each pass to pick up lines added since; a file that does not exist
            // yet simply yields no lines.
            std::ifstream outbox(serverDir.Path() / "outbox.log");
            for (std::string line; std::getline(outbox, line);) last = line;
            if (last.empty())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The code is what follows the last space of the line. With no space, or no line after the
        // deadline, rfind gives npos, and npos + 1 wraps to 0, so the whole text is returned
        // instead of substr throwing.
        return last.substr(last.rfind(' ') + 1);
    }

    // Members are built downwards and destroyed upwards. The directory is therefore there before
    // the server writes to it and outlasts the process, and the runtime outlasts the store that
    // refers to it.
    testing::TempDir serverDir;
    server::test::ServerProcess server{
        {"--seed-demo", "--insecure-http", "--data-dir", serverDir.Path().string()},
        serverDir.Path() / "server.log"};
    testing::TempDir appDir;
    engine::Runtime runtime{{.dataDir = appDir.Path(), .echoLog = false}};
    AccountStore store{runtime};
    engine::SceneObject& owner = runtime.CurrentScene().CreateObject("Screen");
};

// One session in a fixed order: the reset changes the password, the second sign-in proves the new
// one and supplies the user id and token, and sign-out comes after the requests that need them.
TEST_F(EventEndpointsServerTest, TheServerAcceptsEveryEndpointAsTheAppSendsIt) {
    EXPECT_TRUE(Send(EventEndpoints::Login("demo@fairo.test", "fairo-demo")).Succeeded());
    // A new password with the characters a form and a query must escape.
    EXPECT_TRUE(Send(EventEndpoints::ResetPassword("demo@fairo.test")).Succeeded());
    const std::string newPassword = "n3w & = + pass";
    EXPECT_TRUE(Send(EventEndpoints::VerifyOtp(LastCode(), newPassword)).Succeeded());

    const EventReply login = Send(EventEndpoints::Login("demo@fairo.test", newPassword));
    ASSERT_TRUE(login.Succeeded()) << login.http.body;
    const std::string userId = (*login.body)["data"]["id"].AsString();
    // Requests that carry a bearer token take it from the account store, so it must be there
    // before the score is sent.
    store.SetString(FairoConstants::Token, (*login.body)["bearer_token"].AsString());

    EXPECT_TRUE(Send(EventEndpoints::SubmitScore(userId, Games::Zador, 120)).Succeeded());
    const EventReply mine = Send(EventEndpoints::MyScores(userId));
    ASSERT_TRUE(mine.Succeeded());
    const engine::JsonNode scores = (*mine.body)["data"];
    // Stays empty if the game is not in the list, which keeps a missing entry apart from a score
    // of 0. The entry is found by name, so the server may list the games in any order.
    std::optional<int> zador;
    for (std::size_t i = 0; i < scores.Size(); ++i) {
        if (scores[i]["game_name"].AsString() == GameName(Games::Zador))
            zador = scores[i]["scores"].AsInt();
    }
    EXPECT_EQ(zador, 120);
    const EventReply top = Send(EventEndpoints::TopScorers());
    ASSERT_TRUE(top.Succeeded());
    EXPECT_EQ((*top.body)["data"][0]["total_scores"].AsInt(), 120);

    EXPECT_TRUE(Send(EventEndpoints::VoucherTotals(userId)).Succeeded());
    const EventReply claim = Send(EventEndpoints::ClaimVoucher(userId));
    EXPECT_TRUE(claim.Succeeded());
    // A claim, a like and a sign-out count as succeeded when the reply merely parses, so the code
    // in the body is checked separately for these three.
    EXPECT_EQ((*claim.body)["code"].AsInt(), 200);

    const EventReply videos = Send(EventEndpoints::Videos(userId));
    ASSERT_TRUE(videos.Succeeded());
    // The id comes from the server's own catalogue, so the like and the view below name a video it
    // knows.
    const int video = (*videos.body)["data"][0]["id"].AsInt();
    const EventReply like = Send(EventEndpoints::VideoLike(video, userId));
    EXPECT_TRUE(like.Succeeded());
    EXPECT_EQ((*like.body)["code"].AsInt(), 200);
    EXPECT_TRUE(Send(EventEndpoints::VideoView(video, userId)).Succeeded());

    const EventReply logout = Send(EventEndpoints::Logout(userId));
    EXPECT_TRUE(logout.Succeeded());
    EXPECT_EQ((*logout.body)["code"].AsInt(), 200);
}

}  // namespace
}  // namespace fairo
