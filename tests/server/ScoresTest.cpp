// Score submissions, the account's own scores and rank, and the top scorers.
#include <limits>

#include "ServerFixture.h"

namespace fairo::server::test {
namespace {

// Every test starts with three signed-in accounts that have no scores, in a database of its own,
// because the fixture and its temporary directory are built anew for each test.
class ScoresTest : public ServerFixture {
  protected:
    // StartServer() has to come before both the client and the sign-ins, since each of them asks
    // the running server for its port.
    void SetUp() override {
        for (const char* name : {"ana", "ben", "cy"}) {
            AddAccount(std::string(name) + "@fairo.test", name, "pw");
        }
        StartServer();
        http.emplace(Port());
        ana = SignIn("ana@fairo.test", "pw");
        ben = SignIn("ben@fairo.test", "pw");
        cy = SignIn("cy@fairo.test", "pw");
    }
    // Sends the account's own id with its own token and hands back the whole reply, so a test can
    // check a refusal as well as a success. RefusalsAnswerJson builds its forms by hand because it
    // needs mismatched or missing fields.
    Reply Submit(const Session& who, int game, int value) {
        return http->Post("/admin/api/leaderboard",
                          {{"user_id", who.userId},
                           {"games", std::to_string(game)},
                           {"scores", std::to_string(value)}},
                          who.token);
    }
    Reply Own(const Session& who) {
        return http->Post("/admin/api/getscores", {{"user_id", who.userId}}, who.token);
    }

    // Optional because a TestClient needs a port, which is known only after StartServer().
    std::optional<TestClient> http;
    Session ana, ben, cy;
};

TEST_F(ScoresTest, ASubmissionReplacesThatGamesValue) {
    EXPECT_EQ(Submit(ana, 1, 300).body["code"], 200);
    EXPECT_EQ(Submit(ana, 5, 100).status, 200);
    EXPECT_EQ(Submit(ana, 5, 120).status, 200);  // a total, not an increment

    const Reply own = Own(ana);
    ASSERT_EQ(own.status, 200);
    // The list holds all six games in game order, with 0 for those not played. Game n sits at
    // index n - 1: game 1 is Trivia at index 0 and game 5 is Zador at index 4.
    const nlohmann::json expected = {
        {{"game_name", "Trivia"}, {"scores", 300}},   {{"game_name", "VeduRodo"}, {"scores", 0}},
        {{"game_name", "VideoBooth"}, {"scores", 0}}, {{"game_name", "Scribble"}, {"scores", 0}},
        {{"game_name", "Zador"}, {"scores", 120}},    {{"game_name", "LuckyDraw"}, {"scores", 0}}};
    EXPECT_EQ(own.body["data"], expected);

    // The next sign-in reports the new total.
    const Reply login =
        http->Post("/admin/api/login", {{"email", "ana@fairo.test"}, {"password", "pw"}});
    // 300 for game 1 plus the replaced 120 for game 5 makes 420; adding up both submissions of
    // game 5 would give 520.
    EXPECT_EQ(login.body["totalScore"], 420);
}

TEST_F(ScoresTest, VeduRodoKeepsTheBestRunAndEveryOtherGameTheLastValue) {
    // Each game is sent 10 and then 0: Vedu Rodo's figure is its best run, every other game's
    // the value sent last (a running total, the last match, a leaving score).
    for (int game = 1; game <= 6; ++game) {
        ASSERT_EQ(Submit(ana, game, 10).status, 200);
        ASSERT_EQ(Submit(ana, game, 0).status, 200);
    }
    ASSERT_EQ(Submit(ana, 2, 30).status, 200);  // a better run still counts
    const Reply own = Own(ana);
    ASSERT_EQ(own.status, 200);
    for (const auto& entry : own.body["data"]) {
        SCOPED_TRACE(entry.dump());
        EXPECT_EQ(entry["scores"], entry["game_name"] == "VeduRodo" ? 30 : 0);
    }
    EXPECT_EQ(http->Post("/admin/api/login", {{"email", "ana@fairo.test"}, {"password", "pw"}})
                  .body["totalScore"],
              30);
}

// A rank is one more than the number of accounts with a higher total. Ana has 50 + 50 = 100 and
// Ben 100, so nobody is above either and both rank 1. Cy has 40 with two accounts above, so the
// rank is 3, not 2.
TEST_F(ScoresTest, RankCountsStrictlyHigherTotals) {
    Submit(ana, 2, 50);
    Submit(ana, 3, 50);
    Submit(ben, 4, 100);
    Submit(cy, 6, 40);
    EXPECT_EQ(Own(ana).body["user_rank"]["rank"], 1);
    EXPECT_EQ(Own(ben).body["user_rank"]["rank"], 1);  // tied at 100
    EXPECT_EQ(Own(cy).body["user_rank"]["rank"], 3);

    const Reply top = http->Get("/admin/api/getTopScorers", cy.token);
    ASSERT_EQ(top.status, 200);
    ASSERT_EQ(top.body["data"].size(), 3u);
    EXPECT_EQ(top.body["data"][2], (nlohmann::json{{"name", "cy"}, {"total_scores", 40}}));
    // Only the total is checked for the first place, because Ana and Ben tie and either may be
    // listed first.
    EXPECT_EQ(top.body["data"][0]["total_scores"], 100);
}

// The twelve players score 1000 to 1011, and the three accounts from SetUp() have nothing. The
// list must therefore run from p11 with 1011 down to p2 with 1002, leaving out p1, p0 and the
// three.
TEST_F(ScoresTest, TopScorersAreTheTenBest) {
    for (int i = 0; i < 12; ++i) {
        AddAccount("p" + std::to_string(i) + "@fairo.test", "p" + std::to_string(i), "pw");
        const Session player = SignIn("p" + std::to_string(i) + "@fairo.test", "pw");
        Submit(player, 1, 1000 + i);
    }
    const Reply top = http->Get("/admin/api/getTopScorers", ana.token);
    ASSERT_EQ(top.body["data"].size(), 10u);
    for (int rank = 0; rank < 10; ++rank) {
        EXPECT_EQ(top.body["data"][rank]["name"], "p" + std::to_string(11 - rank));
    }
}

// Each row departs from an acceptable submission in one respect, so its status can be traced to
// that one cause. A missing or unknown token gives 401, a valid token used for another account's
// id gives 403, and a bad field gives 400.
TEST_F(ScoresTest, RefusalsAnswerJson) {
    struct Case {
        const char* what;
        Form form;
        std::string token;
        int status;
    };
    // The unknown token has 64 characters, the length of a real one, so it is refused for being
    // unknown and not for its shape. "5x" shows that a leading number is not enough, and
    // 2147483647 that a value which fits 32 bits can still be above the ceiling.
    const Case cases[] = {
        {"no token", {{"user_id", ana.userId}, {"games", "1"}, {"scores", "5"}}, "", 401},
        {"unknown token",
         {{"user_id", ana.userId}, {"games", "1"}, {"scores", "5"}},
         std::string(64, 'a'),
         401},
        {"another account",
         {{"user_id", ben.userId}, {"games", "1"}, {"scores", "5"}},
         ana.token,
         403},
        {"no user id", {{"games", "1"}, {"scores", "5"}}, ana.token, 400},
        {"game 0", {{"user_id", ana.userId}, {"games", "0"}, {"scores", "5"}}, ana.token, 400},
        {"game 7", {{"user_id", ana.userId}, {"games", "7"}, {"scores", "5"}}, ana.token, 400},
        {"negative", {{"user_id", ana.userId}, {"games", "1"}, {"scores", "-5"}}, ana.token, 400},
        {"not a number",
         {{"user_id", ana.userId}, {"games", "1"}, {"scores", "5x"}},
         ana.token,
         400},
        {"too large",
         {{"user_id", ana.userId}, {"games", "1"}, {"scores", "99999999999"}},
         ana.token,
         400},
        {"the 32-bit limit",
         {{"user_id", ana.userId}, {"games", "2"}, {"scores", "2147483647"}},
         ana.token,
         400},
    };
    for (const Case& c : cases) {
        const Reply reply = http->Post("/admin/api/leaderboard", c.form, c.token);
        EXPECT_EQ(reply.status, c.status) << c.what;
        EXPECT_EQ(reply.body["code"], c.status) << c.what;
        EXPECT_TRUE(reply.body["message"].is_string()) << c.what;
    }
    // The refused submissions for game 1 must have left its score at 0.
    EXPECT_EQ(Own(ana).body["data"][0]["scores"], 0);
    EXPECT_EQ(http->Post("/admin/api/getscores", {{"user_id", ben.userId}}, ana.token).status, 403);
}

// The ceiling itself is accepted and one more is refused. Six games at the ceiling must still fit
// a signed 32-bit total, so scoreCeiling can be raised to 357913941 at most before the last check
// fails.
TEST_F(ScoresTest, EachGameStopsAtTheCeilingAndSixCeilingsFitTheAppsTotal) {
    const std::int64_t ceiling = ApiSettings{}.scoreCeiling;
    const Reply over = Submit(ana, 2, static_cast<int>(ceiling + 1));
    EXPECT_EQ(over.status, 400);
    EXPECT_NE(over.body["message"].get<std::string>().find("not plausible"), std::string::npos)
        << over.body.dump();
    for (int game = 1; game <= 6; ++game) {
        ASSERT_EQ(Submit(ana, game, static_cast<int>(ceiling)).status, 200) << game;
    }
    const Reply top = http->Get("/admin/api/getTopScorers", ana.token);
    // Read as 64 bits so that a total beyond the 32-bit range reaches the comparison below
    // unchanged.
    const auto total = top.body["data"][0]["total_scores"].get<std::int64_t>();
    EXPECT_EQ(total, 6 * ceiling);
    EXPECT_LE(total, std::numeric_limits<std::int32_t>::max());
}

// All accounts are created and signed in one after another first, so that only the submissions run
// at the same time. The threads just read the players list, which no longer changes by then.
TEST_F(ScoresTest, ConcurrentSubmissionsAllLand) {
    constexpr int kClients = 200;
    std::vector<Session> players;
    for (int i = 0; i < kClients; ++i) {
        const std::string email = "c" + std::to_string(i) + "@fairo.test";
        AddAccount(email, "c" + std::to_string(i), "pw");
        players.push_back(SignIn(email, "pw"));
    }
    const auto statuses = AtOnce(kClients, [&](TestClient& own, int i) {
        const Session& player = players[static_cast<std::size_t>(i)];
        return own
            .Post("/admin/api/leaderboard",
                  {{"user_id", player.userId},
                   {"games", std::to_string(i % 6 + 1)},
                   {"scores", std::to_string(i)}},
                  player.token)
            .status;
    });
    // The results are read back after AtOnce() has joined its threads. Player 7, for example, sent
    // 7 for game 7 % 6 + 1 = 2, which is found at index 1.
    for (int i = 0; i < kClients; ++i) {
        ASSERT_EQ(statuses[static_cast<std::size_t>(i)], 200) << i;
        const Reply own = http->Post("/admin/api/getscores",
                                     {{"user_id", players[static_cast<std::size_t>(i)].userId}},
                                     players[static_cast<std::size_t>(i)].token);
        EXPECT_EQ(own.body["data"][i % 6]["scores"], i) << i;
    }
}

}  // namespace
}  // namespace fairo::server::test
