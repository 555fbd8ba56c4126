/*
 * Sends the four account requests to a test server and checks what reaches the server and what
 * reaches the callback. A test first registers a canned reply for an endpoint, then starts the
 * task on a scene object and pumps the runtime until it settles; only then are the outcome and the
 * recorded request read. Task and Endpoint translate the same Op, one into the call and the other
 * into the address it is expected to use. The last test unloads the scene while a reply is
 * pending.
 */
#include "account/WebService.h"

#include <gtest/gtest.h>

#include "account/FairoConstants.h"
#include "account/FairoUrls.h"
#include "support/SceneDriver.h"

namespace fairo {
namespace {

enum class Op { Submit, Logout, GetReward, AddReward };
enum class Error { None, Text, Transport };

// Reply and error are independent: a Submit answered by status 500 with a JSON body delivers both.
// The called flag separates a callback with two empty arguments from no callback.
struct Outcome {
    bool called = false;
    std::optional<engine::JsonNode> reply;
    std::optional<std::string> error;
};

class WebServiceTest : public testing::SceneTest {
  protected:
    // The requests take their identity from this store, so it is filled before any test body runs.
    // The id 17 comes back in the paths and parameters expected below.
    WebServiceTest() {
        store.SetString(FairoConstants::UserId, "17");
        store.SetString(FairoConstants::Token, "tok-secret-123");
    }

    static WebTask Task(Op op, ReplyCallback callback) {
        switch (op) {
            case Op::Submit:
                return WebService::SubmitLeaderboardScores(Games::Zador, 120, callback);
            case Op::Logout:
                return WebService::Logout(callback);
            case Op::GetReward:
                return WebService::GetRewardData(callback);
            case Op::AddReward:
                return WebService::AddRewardData(callback);
        }
        // An enum class value can lie outside its enumerators, so a return is still needed after
        // the switch.
        return WebService::Logout(callback);
    }
    // Has to stay in step with Task, since the canned reply is registered under this address.
    // Logout and GetReward carry the user id in the path, while Submit and AddReward send it as a
    // parameter.
    static std::string Endpoint(Op op) {
        switch (op) {
            case Op::Submit:
                return std::string(FairoUrls::LeaderboardUrl);
            case Op::Logout:
                return std::string(FairoUrls::LogoutUrl) + "17";
            case Op::GetReward:
                return std::string(FairoUrls::RewardUrl) + "17";
            case Op::AddReward:
                return std::string(FairoUrls::AddRewardUrl);
        }
        return {};
    }

    // The callback writes into a local by reference, so the request has to settle before this
    // returns. A second call is reported as a failure.
    Outcome Run(Op op) {
        Outcome out;
        Task(op, [&](std::optional<engine::JsonNode> reply, std::optional<std::string> error) {
            EXPECT_FALSE(out.called) << "called twice";
            out = {true, std::move(reply), std::move(error)};
        }).Start(owner);
        EXPECT_TRUE(Settle());
        return out;
    }

    // The tasks are started on this object, which belongs to the scene current at construction.
    // The test that changes scenes uses an object of its own instead.
    engine::SceneObject& owner = runtime.CurrentScene().CreateObject("Screen");
};

TEST_F(WebServiceTest, CallbacksFollowEachOperationsMapping) {
    struct Row {
        Op op;
        int status;
        const char* body;
        bool reply;
        Error error;
    };
    // The operations judge the same answer differently. Submit needs the number 200 in "code", so
    // the string "200" is an error; Logout accepts 401 there, and AddReward accepts 500. With
    // status 400, GetReward passes a JSON body on without an error but reports a transport error
    // for an empty one.
    const Row rows[] = {
        {Op::Submit, 200, R"({"code": 200})", true, Error::None},
        {Op::Submit, 200, R"({"code": "200"})", false, Error::Text},
        {Op::Submit, 200, R"({"code": 201})", false, Error::Text},
        {Op::Submit, 200, "<html>", false, Error::Text},
        {Op::Submit, 500, R"({"code": 500})", true, Error::Transport},
        {Op::Submit, 500, "", false, Error::Transport},
        {Op::Logout, 200, R"({"code": 401})", true, Error::None},
        {Op::Logout, 200, "", false, Error::Text},
        {Op::Logout, 500, R"({"message": "down"})", true, Error::Transport},
        {Op::Logout, 500, "", false, Error::Transport},
        {Op::GetReward, 200, R"({"code": 200, "data": {"total_amount": 45}})", true, Error::None},
        {Op::GetReward, 200, R"({"code": 404})", false, Error::Text},
        {Op::GetReward, 400, R"({"code": 400})", true, Error::None},
        {Op::GetReward, 400, "", false, Error::Transport},
        {Op::AddReward, 400, R"({"data": "allready Rewarded"})", true, Error::None},
        {Op::AddReward, 200, R"({"code": 500})", true, Error::None},
        {Op::AddReward, 200, "garbage", false, Error::Text},
        {Op::AddReward, 500, "", false, Error::Transport},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Endpoint(row.op) + " " + std::to_string(row.status) + " " + row.body);
        server.Reply(Endpoint(row.op), row.status, row.body);
        const Outcome out = Run(row.op);
        ASSERT_TRUE(out.called);
        EXPECT_EQ(out.reply.has_value(), row.reply);
        if (out.reply) {
            EXPECT_EQ(out.reply->Dump(), engine::JsonNode::Parse(row.body)->Dump());
        }
        switch (row.error) {
            case Error::None:
                EXPECT_FALSE(out.error);
                break;
            case Error::Text:
                // An empty optional never equals a string, so this also fails when no error was
                // delivered.
                EXPECT_EQ(out.error, "Error");
                break;
            case Error::Transport:
                ASSERT_TRUE(out.error);
                // The wording of a transport error is left open; it must only be non-empty and
                // differ from the fixed "Error".
                EXPECT_NE(*out.error, "Error");
                EXPECT_FALSE(out.error->empty());
                break;
        }
    }
    // Checked after all rows, so it covers the log of failed requests as well as successful ones.
    EXPECT_EQ(LogText().find("tok-secret-123"), std::string::npos);
}

TEST_F(WebServiceTest, RequestsCarryTheStoredIdentity) {
    for (const Op op : {Op::Submit, Op::Logout, Op::GetReward, Op::AddReward})
        server.Reply(Endpoint(op), 200, R"({"code": 200})");

    Run(Op::Logout);
    auto received = server.Last();
    EXPECT_EQ(received.method, "GET");
    EXPECT_EQ(received.path, "/admin/api/logout/17");
    EXPECT_EQ(received.authorization, "Bearer tok-secret-123");

    Run(Op::Submit);
    received = server.Last();
    EXPECT_EQ(received.method, "POST");
    // Whole multimaps are compared, so an additional or repeated parameter fails too. Zador goes
    // out as 5, one above its enum value.
    const std::multimap<std::string, std::string> submitted{
        {"user_id", "17"}, {"games", "5"}, {"scores", "120"}};
    EXPECT_EQ(received.params, submitted);

    Run(Op::GetReward);
    EXPECT_EQ(server.Last().path, "/admin/api/get-reward-list/17");

    Run(Op::AddReward);
    received = server.Last();
    const std::multimap<std::string, std::string> claim{{"user_id", "17"}};
    EXPECT_EQ(received.params, claim);

    // Without a stored token the header is "Bearer " and the request still goes out. HTTP
    // servers strip the trailing space of a field value, so the server reads "Bearer".
    store.DeleteKey(FairoConstants::Token);
    Run(Op::Logout);
    received = server.Last();
    EXPECT_TRUE(received.hasAuthorization);
    EXPECT_EQ(received.authorization, "Bearer");
}

TEST_F(WebServiceTest, GamesGoOnTheWireAsValuePlusOne) {
    server.Reply(Endpoint(Op::Submit), 200, R"({"code": 200})");
    for (const GameFacts& facts : kGames) {
        const Games game = facts.game;
        // A null callback is allowed here: the request must still go out and settle.
        WebService::SubmitLeaderboardScores(game, 7, nullptr).Start(owner);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(server.Last().params.find("games")->second,
                  std::to_string(static_cast<int>(game) + 1));
        EXPECT_EQ(GameFromName(GameName(game)), game);
    }
    EXPECT_EQ(GameName(Games::Zador), "Zador");
    // Differs from "Zador" only in case, so the lookup is case-sensitive.
    EXPECT_FALSE(GameFromName("ZadOr"));
}

TEST_F(WebServiceTest, AReplyAfterTheScreenWasUnloadedRunsNoCallback) {
    runtime.RegisterScene("Game", [](engine::Scene& scene) { scene.CreateObject("Screen"); });
    runtime.RegisterScene("Home", [](engine::Scene&) {});
    runtime.LoadScene("Game");
    runtime.Step(1.0f / 60.0f);
    server.Reply(Endpoint(Op::Submit), 200, R"({"code": 200})");
    // Holding the reply keeps it from arriving before the scene is gone.
    server.Hold();
    bool called = false;
    WebService::SubmitLeaderboardScores(Games::VeduRodo, 30, [&](auto, auto) {
        called = true;
    }).Start(*runtime.CurrentScene().Find("Screen"));
    runtime.LoadScene("Home");
    // Waiting for the request to arrive proves it was sent; otherwise the callback could stay
    // silent simply because nothing went out.
    ASSERT_TRUE(PumpUntil([&] { return server.Requests().size() == 1; }));
    EXPECT_EQ(runtime.CurrentScene().Name(), "Home");
    server.Release();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace fairo
