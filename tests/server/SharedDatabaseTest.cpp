// Two server instances on one PostgreSQL database, as behind a load balancer: the rules and
// limits hold over both together, whichever instance each request reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ServerFixture.h"

namespace fairo::server::test {

namespace {

class SharedDatabaseTest : public ServerFixture {
  protected:
    void SetUp() override {
        UsePostgres();
        // A wait long enough that no straggler of a burst outlives it.
        config.api.signInThrottle.firstWait = std::chrono::hours(1);
        AddAccount("ana@fairo.test", "Ana", "right horse");
        StartServer();
        // The same data directory, so the same code and media keys, as instances must share.
        other_ = std::make_unique<EventServer>(config);
    }
    void TearDown() override { other_.reset(); }

    // Even requests go to the first instance, odd ones to the other.
    std::vector<int> SpreadAtOnce(int count, const std::function<int(TestClient&)>& request) {
        return AtOnce(count, [&](TestClient& first, int i) {
            if (i % 2 == 0) {
                return request(first);
            }
            TestClient second(other_->Port());
            return request(second);
        });
    }
    TestClient OtherClient() const { return TestClient(other_->Port()); }

    static int Count(const std::vector<int>& statuses, int status) {
        return static_cast<int>(std::count(statuses.begin(), statuses.end(), status));
    }

  private:
    std::unique_ptr<EventServer> other_;
};

TEST_F(SharedDatabaseTest, ParallelVoucherClaimsOverBothGiveOneVoucher) {
    const Session ana = SignIn("ana@fairo.test", "right horse");
    const auto statuses = SpreadAtOnce(50, [&](TestClient& http) {
        return http.Post("/admin/api/add-reward", {{"user_id", ana.userId}}, ana.token).status;
    });
    EXPECT_EQ(Count(statuses, 200), 1);
    EXPECT_EQ(Count(statuses, 409), 49);
    EXPECT_EQ(AsInt(OpenDatabase()->Query("SELECT COUNT(*) FROM vouchers").at(0).at(0)), 1);
}

TEST_F(SharedDatabaseTest, WrongPasswordsOverBothMeetOneLimit) {
    const auto statuses = SpreadAtOnce(24, [](TestClient& http) {
        return http.Post("/admin/api/login", {{"email", "ana@fairo.test"}, {"password", "wrong"}})
            .status;
    });
    EXPECT_EQ(Count(statuses, 401), ThrottlePolicy{}.freeFailures);
    EXPECT_EQ(Count(statuses, 429), 24 - ThrottlePolicy{}.freeFailures);
    // The wait holds on both, for the right password too.
    EXPECT_EQ(
        OtherClient()
            .Post("/admin/api/login", {{"email", "ana@fairo.test"}, {"password", "right horse"}})
            .status,
        429);
}

TEST_F(SharedDatabaseTest, WrongCodesOverBothMeetOneLimit) {
    const auto limit = static_cast<int>(config.api.codeFailuresPerAddress.failures);
    const auto statuses = SpreadAtOnce(limit + 10, [](TestClient& http) {
        return http.Get("/admin/api/verify_otp?otp_code=0000-0000-0000&password=x").status;
    });
    EXPECT_EQ(Count(statuses, 400), limit);
    EXPECT_EQ(Count(statuses, 429), 10);
}

TEST_F(SharedDatabaseTest, ASignOutOnOneInstanceEndsTheTokenOnTheOther) {
    const Session ana = SignIn("ana@fairo.test", "right horse");
    const std::string scores = "/admin/api/getscores";
    EXPECT_EQ(OtherClient().Post(scores, {{"user_id", ana.userId}}, ana.token).status, 200);
    EXPECT_EQ(OtherClient().Get("/admin/api/logout/" + ana.userId, ana.token).status, 200);
    EXPECT_EQ(Client().Post(scores, {{"user_id", ana.userId}}, ana.token).status, 401);
}

}  // namespace

}  // namespace fairo::server::test
