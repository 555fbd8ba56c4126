// Signing out from the hub's control and when the app quits while the hub is open.
#include <gtest/gtest.h>

#include "HubFixture.h"

namespace fairo {
namespace {

// Fills the store with an email, a password and a score besides the token, so that the tests can
// tell removing the token from clearing the whole account.
class HubSignOutTest : public testing::HubFixture {
  protected:
    HubSignOutTest() {
        store.SetString(FairoConstants::Email, "ada@example.org");
        store.SetString(FairoConstants::Password, "pa55word");
        store.SetInt(FairoConstants::TriviaScores, 90);
        // Straight from the sign-in, so that the hub asks the server nothing of its own.
        Open("Login");
        Open("Home");
    }
    // Counts requests of any kind. The guest tests expect 0, which holds only because the
    // constructor's way into the hub sends none.
    std::size_t Requests() { return server.Requests().size(); }
};

// The request carries the user id in its path and the token as a bearer header, so the token may
// be removed only after it has been sent.
TEST_F(HubSignOutTest, ConfirmedSignOutRemovesOnlyTheTokenAndOpensLogin) {
    server.Reply("api/logout/17", 200, R"({"code": 200})");
    Click("Logout");
    ASSERT_TRUE(PumpUntil([&] { return SceneName() == "Login"; }));
    EXPECT_EQ(server.Last().path, "/admin/api/logout/17");
    EXPECT_EQ(server.Last().authorization, std::string("Bearer ") + testing::kToken);
    EXPECT_FALSE(store.HasKey(FairoConstants::Token));
    EXPECT_EQ(store.GetString(FairoConstants::UserId), "17");
    EXPECT_EQ(store.GetString(FairoConstants::Email), "ada@example.org");
    EXPECT_EQ(store.GetString(FairoConstants::Password), "pa55word");
    EXPECT_EQ(store.GetInt(FairoConstants::TriviaScores), 90);
}

// One failure has a JSON body and the other an empty one, and both must end alike. The hub stays
// open, so the second round can click the same control again.
TEST_F(HubSignOutTest, FailedSignOutKeepsTheHubAndTheTokenAndLogsWhy) {
    for (const auto& [status, body] : {std::pair{500, R"({"code": 500})"}, std::pair{503, ""}}) {
        server.Reply("api/logout/17", status, body);
        Click("Logout");
        ASSERT_TRUE(Settle());
        EXPECT_EQ(SceneName(), "Home") << status;
        EXPECT_EQ(store.GetString(FairoConstants::Token), testing::kToken) << status;
        EXPECT_NE(LogText().find("Unable to logout"), std::string::npos) << status;
    }
    // The search covers the log of both failures: the reason is logged, the token is not.
    EXPECT_EQ(LogText().find(testing::kToken), std::string::npos);
}

TEST_F(HubSignOutTest, GuestSignsOutWithoutAskingTheServer) {
    store.SetString("TestLogin", "Yes");
    // The hub is opened again so that it starts with the guest setting.
    Open("Home");
    Click("Logout");
    runtime.Step(testing::kFrame);
    EXPECT_EQ(SceneName(), "Login");
    EXPECT_EQ(Requests(), 0u);
}

// Quitting sends the same sign-out request as the control does, and the token goes once the server
// has accepted it.
TEST_F(HubSignOutTest, QuittingWhileTheHubIsOpenSignsOut) {
    server.Reply("api/logout/17", 200, R"({"code": 200})");
    runtime.Quit();
    // The reply comes after Quit returns, so the runtime must be driven on before the store is
    // checked.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Last().path, "/admin/api/logout/17");
    EXPECT_FALSE(store.HasKey(FairoConstants::Token));
    EXPECT_NE(LogText().find("crashed"), std::string::npos);
}

// A refusal with 401 is treated like any other failure: the token stays, even as the app ends.
TEST_F(HubSignOutTest, QuittingKeepsTheTokenWhenTheServerRefuses) {
    server.Reply("api/logout/17", 401, R"({"code": 401})");
    runtime.Quit();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(store.GetString(FairoConstants::Token), testing::kToken);
    EXPECT_NE(LogText().find("Unable to logout"), std::string::npos);
}

// Guest mode is only the stored "Yes", so ending it means writing "No"; there is no session to end
// on the server.
TEST_F(HubSignOutTest, QuittingAsAGuestOnlyEndsGuestMode) {
    store.SetString("TestLogin", "Yes");
    Open("Home");
    runtime.Quit();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(store.GetString("TestLogin"), "No");
    EXPECT_EQ(Requests(), 0u);
}

}  // namespace
}  // namespace fairo
