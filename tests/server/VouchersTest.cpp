// Daily vouchers: one per account and event day, drawn from the denominations.
#include <algorithm>

#include "ServerFixture.h"
#include "api/RewardDraw.h"

namespace fairo::server::test {
namespace {

// Claims vouchers over HTTP and checks the daily limit, the event period, the weighted draw and
// access between accounts; a last test checks the weight parser without a server. Each fixture
// test calls Start itself, and Claim and Total need the client and sessions it creates. Days pass
// by advancing the fixture's clock, not by waiting.
class VouchersTest : public ServerFixture {
  protected:
    void SetUp() override {
        AddAccount("ana@fairo.test", "Ana", "pw");
        AddAccount("ben@fairo.test", "Ben", "pw");
    }
    // Kept out of SetUp so that a test can change config before the server starts, as
    // AmountsFollowTheWeights does.
    void Start() {
        StartServer();
        http.emplace(Port());
        ana = SignIn("ana@fairo.test", "pw");
        ben = SignIn("ben@fairo.test", "pw");
    }
    Reply Claim(const Session& who) {
        return http->Post("/admin/api/add-reward", {{"user_id", who.userId}}, who.token);
    }
    Reply Total(const Session& who) {
        return http->Get("/admin/api/get-reward-list/" + who.userId, who.token);
    }

    std::optional<TestClient> http;
    Session ana, ben;
};

TEST_F(VouchersTest, OneVoucherPerAccountAndDay) {
    Start();
    const Reply first = Claim(ana);
    ASSERT_EQ(first.status, 200) << first.body.dump();
    const auto amount = first.body["data"]["amount"];
    // Checked first because get<std::int64_t>() throws on JSON that is not a number.
    ASSERT_TRUE(amount.is_number());
    EXPECT_TRUE(std::ranges::count(RewardDraw::kDenominations, amount.get<std::int64_t>()) == 1);

    const Reply again = Claim(ana);
    EXPECT_NE(again.body["code"], 200);
    EXPECT_EQ(again.body["data"], "allready Rewarded");
    EXPECT_EQ(Claim(ben).status, 200);  // another account's day is its own

    AdvanceClock(std::chrono::hours(24));
    const Reply nextDay = Claim(ana);
    ASSERT_EQ(nextDay.status, 200);
    const Reply total = Total(ana);
    EXPECT_EQ(total.body["code"], 200);
    // The sum of the two granted claims only: the refused second claim of the first day must add
    // nothing.
    EXPECT_EQ(total.body["data"]["total_amount"],
              amount.get<std::int64_t>() + nextDay.body["data"]["amount"].get<std::int64_t>());
}

TEST_F(VouchersTest, NoVoucherOutsideTheEventDays) {
    Start();
    AdvanceClock(std::chrono::hours(24 * 5));  // day 6
    const Reply after = Claim(ana);
    EXPECT_NE(after.body["code"], 200);
    EXPECT_EQ(after.body["data"], "You are not rewarded");
    EXPECT_EQ(Total(ana).body["data"]["total_amount"], 0);
}

TEST_F(VouchersTest, AmountsFollowTheWeights) {
    // With weight 0 against 1, 20 can never be drawn, so the random draw has one possible result,
    // 150.
    config.api.rewardWeights = {{20, 0}, {150, 1}};
    Start();
    EXPECT_EQ(Claim(ana).body["data"]["amount"], 150);
    EXPECT_EQ(Claim(ben).body["data"]["amount"], 150);
}

TEST_F(VouchersTest, AnotherAccountsVouchersAreRefused) {
    Start();
    EXPECT_EQ(Total(ana).status, 200);
    EXPECT_EQ(http->Get("/admin/api/get-reward-list/" + ben.userId, ana.token).status, 403);
    // A path with no user id is refused too, rather than falling back to the token's account.
    EXPECT_EQ(http->Get("/admin/api/get-reward-list/", ana.token).status, 403);
    EXPECT_EQ(http->Post("/admin/api/add-reward", {{"user_id", ben.userId}}, ana.token).status,
              403);
    // Ana's refused attempt must not use up Ben's voucher for the day.
    EXPECT_EQ(Claim(ben).status, 200);
}

TEST(RewardWeightsTest, ParsesOnlyTheDenominations) {
    EXPECT_TRUE(RewardDraw::ParseWeights("20=3,350=1"));
    // In order: empty text, an amount outside the denominations, a missing weight, a weight that
    // is not a number, no weight above zero, an empty entry, no equals sign, and a repeated
    // amount.
    for (const char* bad : {"", "21=3", "20=", "20=x", "20=0", "20=1,,25=2", "20", "20=1,20=2"}) {
        EXPECT_FALSE(RewardDraw::ParseWeights(bad)) << bad;
    }
}

}  // namespace
}  // namespace fairo::server::test
