/*
 * Opens the leaderboard scene against a scripted server and compares the labels and the stored
 * counters with what the replies held. A test first scripts replies and seeds the store, then
 * opens the scene, pumps frames until the requests settle, and reads label texts by path. The
 * scene sends three requests, for the participant's own scores, the top scorers and the reward
 * list. Because they can finish in different orders, some tests hold one back to fix the order.
 */
#include <gtest/gtest.h>

#include "BoothFixture.h"
#include "leaderboard/LeaderBoardHandeler.h"

namespace fairo {
namespace {

using testing::kFrame;

// The 42 closing the reward path is the same id that the own-scores request sends as user_id.
constexpr const char* kMyScores = "api/getscores";
constexpr const char* kTopScorers = "api/getTopScorers";
constexpr const char* kRewardList = "api/get-reward-list/42";

// Runs parallel to kGameKeys: index i names the label and the stored counter of one game, so a
// change to either order must be made in both. The loops over them count to a literal 6.
const char* const kGameLabels[] = {"TriviaScoreText",   "HeroScoreText",  "VideoScoreText",
                                   "ScribbleScoreText", "ZadOrScoreText", "LuckyDrawScoreText"};
const std::string_view kGameKeys[] = {
    FairoConstants::TriviaScores,       FairoConstants::VeduRodoScores,
    FairoConstants::VideoBoothScores,   FairoConstants::ScribbleScores,
    FairoConstants::ZadOrRaravErScores, FairoConstants::LuckyDrawScores};

// Builds a top-scorers reply whose scores fall by 100 from 5000, so three scorers have 5000, 4900
// and 4800. meAt counts from 0 and puts the participant's name there: 2 makes them third. The
// default of -1 matches no index and leaves them out.
std::string Scorers(int count, int meAt = -1) {
    std::string json = R"({"code": 200, "data": [)";
    for (int i = 0; i < count; ++i)
        json += std::string(i ? "," : "") + R"({"name": ")" +
                (i == meAt ? std::string("Mira") : "Player " + std::to_string(i + 1)) +
                R"(", "total_scores": )" + std::to_string(5000 - i * 100) + "}";
    return json + "]}";
}

class LeaderBoardTest : public testing::BoothFixture {
  protected:
    // Rows are numbered from 1 in the scene, unlike the indexes in Scorers.
    std::string Row(int row, const char* label) {
        return Text("Container/Row" + std::to_string(row) + "/" + label);
    }
};

TEST_F(LeaderBoardTest, OwnScoresOverwriteTheCountersAndTheTotal) {
    // Seeded with a value that no reply holds, so a game absent from the reply must be actively
    // set to 0 to pass.
    for (std::string_view key : kGameKeys) store.SetInt(key, 999);
    // The entries cover a repeated game, where the later 300 replaces 250, a name that differs
    // only in case and is ignored, a score sent as a string, and an unknown game.
    server.Reply(kMyScores, 200, R"({"code": 200, "data": [
        {"game_name": "Trivia", "scores": 250},
        {"game_name": "ZadOr", "scores": 5000},
        {"game_name": "Zador", "scores": "120"},
        {"game_name": "Trivia", "scores": 300},
        {"game_name": "Bowling", "scores": 70}],
        "user_rank": {"rank": 0}})");
    Open("LeaderBoard");
    // Read before the replies are settled, to compare with afterwards.
    const std::string rankBefore = Text("Profile/Rank");
    ASSERT_TRUE(Settle());

    // In the order of kGameLabels: Trivia is at index 0 and Zador at index 4.
    const int expected[] = {300, 0, 0, 0, 120, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Text(kGameLabels[i]), std::to_string(expected[i])) << kGameLabels[i];
        EXPECT_EQ(store.GetInt(kGameKeys[i]), expected[i]) << kGameKeys[i];
    }
    // 300 + 120. Adding the repeated Trivia entry, the miscased ZadOr or Bowling would give
    // another sum.
    EXPECT_EQ(Text("TotalScoreText"), "420");
    EXPECT_EQ(store.GetInt(FairoConstants::TotalScores), 420);
    EXPECT_EQ(Text("Profile/Rank"), rankBefore);  // a rank of 0 is not shown
    EXPECT_EQ(Text("Profile/userName"), "Mira");

    const auto sent = RequestsTo(kMyScores);
    // Asserted, not expected, because the next lines index into the list.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].params.find("user_id")->second, "42");
    EXPECT_TRUE(sent[0].hasAuthorization);
    ASSERT_EQ(RequestsTo(kTopScorers).size(), 1u);
    EXPECT_EQ(RequestsTo(kTopScorers)[0].method, "GET");
    EXPECT_EQ(RequestsTo(kRewardList).size(), 1u);
}

TEST_F(LeaderBoardTest, PositiveRankIsShownAndHugeScoresStopTheTotalAtTheLimit) {
    // The two scores add up to 4000000000, more than a 32-bit int holds, so the total must stop at
    // 2147483647 and not wrap to a negative number.
    server.Reply(kMyScores, 200, R"({"code": 200, "data": [
        {"game_name": "Trivia", "scores": 2000000000},
        {"game_name": "VeduRodo", "scores": 2000000000}], "user_rank": {"rank": 7}})");
    Open("LeaderBoard");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Text("Profile/Rank"), "#7");
    EXPECT_EQ(store.GetInt(FairoConstants::TotalScores), 2147483647);
}

TEST_F(LeaderBoardTest, TopScorersFillTheRowsInOrderAndEmptyTheRest) {
    server.Reply(kTopScorers, 200, Scorers(3));
    // The scene is built without Open so that the rows can be given old text before the frame
    // stepped below.
    Build("LeaderBoard");
    for (int row = 1; row <= 10; ++row) {
        for (const char* label : {"/userName", "/Score"})
            Find("Container/Row" + std::to_string(row) + label)
                ->GetComponent<engine::Label>()
                ->text = "stale";
    }
    runtime.Step(kFrame);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Row(1, "userName"), "Player 1");
    EXPECT_EQ(Row(1, "Score"), "5000");
    EXPECT_EQ(Row(3, "userName"), "Player 3");
    EXPECT_EQ(Row(3, "Score"), "4800");
    // Three scorers leave seven rows over. They held "stale", so blank text shows they were
    // cleared and not merely skipped.
    for (int row = 4; row <= 10; ++row) {
        EXPECT_EQ(Row(row, "userName"), "") << row;
        EXPECT_EQ(Row(row, "Score"), "") << row;
    }
    EXPECT_EQ(Text("Profile/Rank"), "# -");
}

TEST_F(LeaderBoardTest, MoreScorersThanRowsShowTheFirstTen) {
    // Index 11 puts the participant twelfth, two places past the last row.
    server.Reply(kTopScorers, 200, Scorers(12, 11));
    Open("LeaderBoard");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Row(10, "userName"), "Player 10");
    EXPECT_EQ(Text("Profile/Rank"), "# -");  // the participant is twelfth, off the table
}

// The participant's row and the voucher totals both write the rewards label: whichever reply
// comes last decides.
TEST_F(LeaderBoardTest, ParticipantInTheTableShowsRankAndRewardUnlessVouchersComeLater) {
    server.Reply(kTopScorers, 200, Scorers(5, 2));
    server.Reply(kRewardList, 200, R"({"code": 200, "data": {"total_amount": 37.5}})");

    // Holding the reward list makes the top scorers' reply arrive first, so the label is seen with
    // the row's reward before the vouchers replace it.
    server.Hold(kRewardList);
    Open("LeaderBoard");
    ASSERT_TRUE(PumpUntil([&] { return Text("Profile/Rank") == "#3"; }));
    EXPECT_EQ(Text("Profile/RewardsText"), "Reward - 1");
    // The screen still waits for one of its three requests.
    EXPECT_TRUE(Shown("Busy"));
    server.Release(kRewardList);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Text("Profile/RewardsText"), "Vouchers Won - $ 37.5");
    EXPECT_FALSE(Shown("Busy"));

    // The opposite order: now the vouchers arrive first and the participant's row has the last
    // word. Both scripted replies are served again for the second opening.
    server.Hold(kTopScorers);
    Open("LeaderBoard");
    // Waits for the label to leave the zero amount. The check after it pins down the exact text.
    ASSERT_TRUE(PumpUntil([&] { return Text("Profile/RewardsText") != "Vouchers Won - $ 0"; }));
    EXPECT_EQ(Text("Profile/RewardsText"), "Vouchers Won - $ 37.5");
    server.Release(kTopScorers);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Text("Profile/Rank"), "#3");
    EXPECT_EQ(Text("Profile/RewardsText"), "Reward - 1");
}

TEST_F(LeaderBoardTest, GuestWithoutANameFindsNoRowOfTheirs) {
    store.SetString(FairoConstants::UserName, "");
    // The one scorer has a score but no name, and must not be taken for a participant who has none
    // either.
    server.Reply(kTopScorers, 200, R"({"code": 200, "data": [{"total_scores": 10}]})");
    Open("LeaderBoard");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Text("Profile/Rank"), "# -");
}

TEST_F(LeaderBoardTest, VouchersWonShowTheAmountInShortestForm) {
    // Amounts may come as a number or a numeric string, and a whole one shows no decimals. False,
    // blank or missing amounts count as 0, and so does an amount of 20 whose body reports code 500
    // although the HTTP status is 200.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"code": 200, "data": {"total_amount": 37.5}})", "37.5"},
        {R"({"code": 200, "data": {"total_amount": 150}})", "150"},
        {R"({"code": 200, "data": {"total_amount": "12.5"}})", "12.5"},
        {R"({"code": 200, "data": {"total_amount": false}})", "0"},
        {R"({"code": 200, "data": {"total_amount": ""}})", "0"},
        {R"({"code": 200, "data": {}})", "0"},
        {R"({"code": 500, "data": {"total_amount": 20}})", "0"},
    };
    for (const auto& [body, shown] : cases) {
        server.Reply(kRewardList, 200, body);
        Open("LeaderBoard");
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Text("Profile/RewardsText"), std::string("Vouchers Won - $ ") + shown) << body;
    }
}

TEST_F(LeaderBoardTest, FailedRepliesWriteNothing) {
    // Four ways to fail: a bad HTTP status, a code that is a string and not a number, a code other
    // than 200, and a body that is not JSON. The first three carry usable data, so accepting one
    // would show up as a score of 1 or a row named X.
    const std::pair<int, const char*> failures[] = {
        {500, R"({"code": 200, "data": [{"game_name": "Trivia", "scores": 1, "name": "X"}]})"},
        {200, R"({"code": "200", "data": [{"game_name": "Trivia", "scores": 1, "name": "X"}]})"},
        {200, R"({"code": 401, "data": [{"game_name": "Trivia", "scores": 1, "name": "X"}]})"},
        {200, "<html>busy</html>"},
    };
    for (const auto& [status, body] : failures) {
        SCOPED_TRACE(body);
        for (std::string_view key : kGameKeys) store.SetInt(key, 77);
        // 6 * 77, so the seeded total agrees with the seeded counters.
        store.SetInt(FairoConstants::TotalScores, 462);
        server.Reply(kMyScores, status, body);
        server.Reply(kTopScorers, status, body);
        Open("LeaderBoard");
        ASSERT_TRUE(Settle());
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(store.GetInt(kGameKeys[i]), 77);
            // The label reads 0 while the store still holds 77, so after a failure the stored
            // counter does not appear on the screen.
            EXPECT_EQ(Text(kGameLabels[i]), "0");
        }
        EXPECT_EQ(store.GetInt(FairoConstants::TotalScores), 462);
        EXPECT_EQ(Text("Profile/Rank"), "# -");
        EXPECT_EQ(Row(1, "userName"), "");
        EXPECT_EQ(Text("Profile/RewardsText"), "Vouchers Won - $ 0");
    }
}

}  // namespace
}  // namespace fairo
