// Whole matches of three and four apps in one room of the real fairo-server: the start, the
// guesses and their points, the turn's end, drawers and players leaving, the match's end and
// the scores the server then holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>

#include "MatchFixture.h"
#include "account/AccountStore.h"
#include "account/FairoConstants.h"
#include "account/ServerSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/net/HttpClient.h"
#include "engine/net/RoomClient.h"
#include "scribble/MatchRules.h"
#include "scribble/PlayerListEntry.h"
#include "scribble/RoomNetwork.h"
#include "scribble/ScribbleConstants.h"

namespace fairo {
namespace {

using testing::MatchApp;

std::string Upper(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

int RowScore(const MatchApp& app, int actor) {
    const PlayerListEntry* row = app.Match() ? app.Match()->Row(actor) : nullptr;
    return row ? row->scores : -1;
}

// "name      pts score" lines, as each turn's end lists them.
std::string Table(const std::vector<std::pair<std::string, int>>& rows) {
    std::string table;
    for (const auto& [name, score] : rows)
        table += name + "      pts " + std::to_string(score) + "\n";
    return table;
}

class MatchTest : public testing::MatchFixture {
  protected:
    // Leaves by the quit control and its confirmation, as a player does.
    void Quit(MatchApp& app) {
        ASSERT_TRUE(app.Click("OpenQuitScreen"));
        ASSERT_TRUE(PumpAll([&] { return app.Shown("quitPanel"); }));
        ASSERT_TRUE(app.Click("QuitYes"));
        ASSERT_TRUE(PumpAll([&] { return app.runtime->CurrentScene().Name() == "Home"; }));
    }
    // Every one of the apps has reached the end of the turn.
    bool TurnOver(const std::vector<MatchApp*>& players) {
        return std::ranges::all_of(players, [](const MatchApp* app) {
            return app->Shown("RoundOverScreen") || app->Shown("GameOverScreen");
        });
    }
};

TEST_F(MatchTest, TwoPlayersWaitAndTheThirdStartsTheMatchOnEveryClientWithOneDrawer) {
    MatchApp& a = Join(1);
    MatchApp& b = Join(2);
    RunAll(2);
    for (MatchApp* app : {&a, &b}) {
        EXPECT_TRUE(app->Shown("WaitingScreen"));
        EXPECT_EQ(app->Text("waitingText"), "2 out of 3");
        EXPECT_FALSE(app->Match()->IsGameStarted);
        EXPECT_FALSE(app->Shown("ChooseWordPanel"));
        EXPECT_EQ(app->Match()->playerWithTurn, 0);
    }

    MatchApp& c = Join(3);
    ASSERT_TRUE(PumpAll([&] {
        return a.Shown("Word0") && b.SaidInChat("Demo Visitor is choosing a word") &&
               c.SaidInChat("Demo Visitor is choosing a word");
    }));
    for (MatchApp* app : {&a, &b, &c}) {
        EXPECT_TRUE(app->Match()->IsGameStarted);
        EXPECT_EQ(app->Match()->playerWithTurn, a.Actor());
        EXPECT_FALSE(app->Shown("WaitingScreen"));
        EXPECT_EQ(
            app->runtime->GetService<RoomNetwork>().RoomProps().at(ScribbleConstants::GAME_STARTED),
            engine::RoomProperty(true));
    }
    EXPECT_FALSE(b.Shown("ChooseWordPanel"));
    EXPECT_FALSE(c.Shown("ChooseWordPanel"));
    EXPECT_FALSE(a.SaidInChat("Demo Visitor is choosing a word"));
    EXPECT_EQ(c.ChatLines(),
              (std::vector<std::string>{"<color=green>Demo Visitor has joined the game</color>",
                                        "<color=green>Second Visitor has joined the game</color>",
                                        "<color=green>Third Visitor has joined the game</color>",
                                        "Demo Visitor is choosing a word"}));
}

TEST_F(MatchTest, GuessesScoreByTheTimeLeftAndTheTurnEndsASecondAfterTheLastRightOne) {
    JoinAll({1, 2, 3});
    MatchApp& a = App(0);
    MatchApp& b = App(1);
    MatchApp& c = App(2);
    const std::string word = ChooseFirstWord(a, {&b, &c});
    EXPECT_EQ(a.Text("hintText"), word);
    EXPECT_EQ(b.Text("hintText"), BlankedWord(word));
    EXPECT_TRUE(c.SaidInChat("Demo Visitor is drawing"));

    // A trailing blank makes a guess wrong: it is a chat line for everyone.
    b.Guess(word + " ");
    EXPECT_EQ(b.Text("incorrectText"), "Incorrect answer, please try again");
    EXPECT_EQ(b.InputText(), "");
    ASSERT_TRUE(PumpAll([&] { return c.SaidInChat("Second Visitor: " + word + " "); }));
    EXPECT_EQ(RowScore(c, b.Actor()), 0);

    // Another letter case is right: with 44 whole seconds left, 98 points.
    ASSERT_EQ(b.Text("timerText"), "44s");
    b.Guess(Upper(word));
    EXPECT_EQ(RowScore(b, b.Actor()), 98);
    EXPECT_EQ(b.Text("incorrectText"), "");
    // A second right guess in the turn is ignored, and the drawer's guess goes nowhere.
    b.Guess(word);
    a.Guess(word);
    EXPECT_EQ(a.InputText(), "");
    ASSERT_TRUE(
        PumpAll([&] { return RowScore(c, b.Actor()) == 98 && RowScore(a, b.Actor()) == 98; }));
    RunAll(2);
    const std::string guessed = "<color=green><b>Second Visitor has guessed the word</b></color>";
    for (MatchApp* app : {&a, &b, &c}) {
        EXPECT_EQ(std::ranges::count(app->ChatLines(), guessed), 1);
        EXPECT_EQ(RowScore(*app, b.Actor()), 98);
        EXPECT_EQ(RowScore(*app, a.Actor()), 0);
        EXPECT_FALSE(app->SaidInChat("Demo Visitor: " + word));
        // One player still to guess: the turn goes on.
        EXPECT_TRUE(app->Match()->IsTimerRunning);
    }

    // The last guess: each client ends the turn 1 s after it hears it.
    const int cPoints = GuessPoints(c.Match()->timer);
    c.Guess(word);
    const std::string last = "<color=green><b>Third Visitor has guessed the word</b></color>";
    std::map<const MatchApp*, double> heard, ended;
    ASSERT_TRUE(PumpAll([&] {
        for (const MatchApp* app : {&a, &b, &c}) {
            if (!heard.contains(app) && app->SaidInChat(last))
                heard[app] = app->Now();
            if (!ended.contains(app) && app->Shown("RoundOverScreen"))
                ended[app] = app->Now();
        }
        return ended.size() == 3;
    }));
    for (const MatchApp* app : {&a, &b, &c}) {
        ASSERT_TRUE(heard.contains(app));
        EXPECT_NEAR(ended[app] - heard[app], 1.0, 2.5 * testing::kMatchFrame);
        EXPECT_EQ(app->Text("wordText"), "Correct word was - " + word);
        EXPECT_EQ(app->Text("scoreText"),
                  Table({{"Demo Visitor", 0}, {"Second Visitor", 98}, {"Third Visitor", cPoints}}));
        EXPECT_EQ(app->Text("timerText"), "0s");
        EXPECT_TRUE(app->SaidInChat("<color=blue><b>Correct word was - " + word + " </b></color>"));
    }
    EXPECT_EQ(a.Match()->myScores, 0);
    EXPECT_EQ(b.Match()->myScores, 98);
    EXPECT_EQ(c.Match()->myScores, cPoints);
}

TEST_F(MatchTest, ADrawerWhoLeavesMidTurnMakesTheMasterChooseTheNextDrawerAtOnce) {
    JoinAll({1, 2, 3, 4});
    MatchApp& a = App(0);
    MatchApp& b = App(1);
    ChooseFirstWord(a, {});

    // The drawer is the master: the lowest actor left takes over and goes on at once.
    Quit(a);
    const double left = b.Now();
    ASSERT_TRUE(PumpAll([&] { return b.Shown("Word0"); }));
    EXPECT_LT(b.Now() - left, 2.0);
    EXPECT_TRUE(b.runtime->GetService<RoomNetwork>().IsMasterClient());
    ASSERT_TRUE(PumpAll([&] {
        return App(2).SaidInChat("Second Visitor is choosing a word") &&
               App(3).SaidInChat("Second Visitor is choosing a word");
    }));
    for (MatchApp* app : {&b, &App(2), &App(3)}) {
        EXPECT_TRUE(app->SaidInChat("<color=red><b>Demo Visitor has left the game</b></color>"));
        EXPECT_EQ(app->Match()->playerWithTurn, b.Actor());
        EXPECT_EQ(app->Match()->playerListEntries.size(), 3u);
        EXPECT_FALSE(app->Shown("Player.1"));
        // The old drawing turn's clock goes on where it ran.
        EXPECT_TRUE(app->Match()->IsTimerRunning);
    }
}

TEST_F(MatchTest, NamesakesEachKeepALineAndTheLastPlayerReportsItsScoreThenGoesHome) {
    MatchApp& a = Join(1);
    MatchApp& b = Join(2, "Visitor");
    MatchApp& c = Join(3, "Visitor");
    const std::string word = ChooseFirstWord(a, {&b, &c});
    b.Guess(word);
    RunAll(3, 0.25f);
    c.Guess(word);
    ASSERT_TRUE(PumpAll([&] { return TurnOver({&a, &b, &c}); }));
    const int bPoints = b.Match()->myScores;
    const int cPoints = c.Match()->myScores;
    EXPECT_EQ(bPoints, 98);
    EXPECT_LT(cPoints, bPoints);
    for (MatchApp* app : {&a, &b, &c})
        EXPECT_EQ(app->Text("scoreText"),
                  Table({{"Demo Visitor", 0}, {"Visitor", bPoints}, {"Visitor ", cPoints}}));

    Quit(a);
    Quit(c);
    ASSERT_TRUE(
        PumpAll([&] { return b.Text("waitingText") == "All the players have left the room"; }));
    EXPECT_TRUE(b.Shown("WaitingScreen"));
    ASSERT_TRUE(PumpAll([&] { return !b.Shown("LoadingPanel"); }));
    const double replied = b.Now();
    ASSERT_TRUE(PumpAll([&] { return b.runtime->CurrentScene().Name() == "Home"; }));
    EXPECT_NEAR(b.Now() - replied, 3.0, 2.5 * testing::kMatchFrame);
    EXPECT_FALSE(b.runtime->GetService<RoomNetwork>().InRoom());

    EXPECT_EQ(AccountStore(*b.runtime).GetInt(FairoConstants::ScribbleScores), bPoints);
    EXPECT_EQ(ServerScore(b), bPoints);
    // The quit control reported the other guesser's score; the drawer had none to report.
    EXPECT_EQ(ServerScore(c), cPoints);
    EXPECT_EQ(ServerScore(a), 0);
}

TEST_F(MatchTest, AfterThreeRoundsEveryClientRanksThePlayersAndEveryScoreIsAtTheServer) {
    JoinAll({1, 2, 3});
    const std::vector<MatchApp*> players{&App(0), &App(1), &App(2)};
    constexpr int kTurns = ScribbleConstants::MAX_ROUNDS * 3;
    for (int turn = 0; turn < kTurns; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_FALSE(App(0).Shown("GameOverScreen"));
        MatchApp* drawer = nullptr;
        ASSERT_TRUE(PumpAll([&] {
            for (MatchApp* app : players)
                if (app->Shown("Word0"))
                    drawer = app;
            return drawer != nullptr;
        }));
        // Three turns for each player, in roster order.
        EXPECT_EQ(drawer, players[turn % 3]);
        std::vector<MatchApp*> guessers;
        std::ranges::copy_if(players, std::back_inserter(guessers),
                             [&](MatchApp* app) { return app != drawer; });
        const std::string word = ChooseFirstWord(*drawer, guessers);
        // The first guesser in roster order guesses at once, the other some seconds later.
        guessers[0]->Guess(word);
        RunAll(static_cast<float>(2 + turn), 0.25f);
        guessers[1]->Guess(word);
        ASSERT_TRUE(PumpAll([&] { return TurnOver(players); }))
            << ::testing::PrintToString(players[0]->ChatLines());
    }
    ASSERT_TRUE(PumpAll([&] {
        return std::ranges::all_of(
            players, [](const MatchApp* app) { return app->Shown("GameOverScreen"); });
    }));

    std::vector<std::pair<std::string, int>> finals;
    for (MatchApp* app : players)
        finals.emplace_back(app->Match()->playerName, app->Match()->myScores);
    std::ranges::stable_sort(finals, std::greater<>(), &std::pair<std::string, int>::second);
    ASSERT_GT(finals[0].second, finals[2].second);
    for (MatchApp* app : players) {
        for (std::size_t i = 0; i < finals.size(); ++i)
            EXPECT_EQ(app->Text("Result" + std::to_string(i)),
                      std::to_string(i) + ". " + finals[i].first + "    " +
                          std::to_string(finals[i].second));
        EXPECT_FALSE(app->runtime->GetService<RoomNetwork>().InRoom());
    }
    ASSERT_TRUE(PumpAll([&] {
        return std::ranges::all_of(players, [&](MatchApp* app) {
            return app->runtime->GetService<engine::HttpClient>().InFlight() == 0;
        });
    }));
    for (MatchApp* app : players) {
        EXPECT_EQ(ServerScore(*app), app->Match()->myScores) << app->Match()->playerName;
        EXPECT_EQ(AccountStore(*app->runtime).GetInt(FairoConstants::ScribbleScores),
                  app->Match()->myScores);
    }
    // The results' controls: home to the hub, and a new match, which starts in a room anew.
    ASSERT_TRUE(App(0).Click("Home"));
    ASSERT_TRUE(PumpAll([&] { return App(0).runtime->CurrentScene().Name() == "Home"; }));
    ASSERT_TRUE(App(1).Click("Restart"));
    ASSERT_TRUE(PumpAll([&] { return App(1).Text("waitingText") == "1 out of 3"; }));
    EXPECT_FALSE(App(1).Match()->IsGameStarted);
}

// The room goes away under a player (here a second connection of its account takes the seat):
// the player is told so, its score is reported and it goes home, without a silent fresh join.
TEST_F(MatchTest, ARoomThatGoesAwayShowsAMessageReportsTheScoreAndGoesHome) {
    JoinAll({1, 2, 3});
    MatchApp& a = App(0);
    MatchApp& b = App(1);
    MatchApp& c = App(2);
    const std::string word = ChooseFirstWord(a, {&b, &c});
    b.Guess(word);
    c.Guess(word);
    ASSERT_TRUE(PumpAll([&] { return TurnOver({&a, &b, &c}); }));
    ASSERT_EQ(b.Match()->myScores, 98);

    // The same account connects again from elsewhere.
    engine::Runtime other({.dataDir = b.dir.Path() / "other", .echoLog = false});
    other.GetService<ServerSettings>().SetBaseUrl(b.baseUrl);
    other.GetService<engine::RoomClient>().SetCaFile(CaFile());
    AccountStore(other).SetString(FairoConstants::Token,
                                  AccountStore(*b.runtime).GetString(FairoConstants::Token));
    other.GetService<RoomNetwork>().Connect(other.CurrentScene().CreateObject("Elsewhere"));

    ASSERT_TRUE(PumpAll([&] {
        other.Step(testing::kMatchFrame);
        return b.Text("waitingText") == "The room has closed";
    }));
    EXPECT_TRUE(b.Shown("WaitingScreen"));
    ASSERT_TRUE(PumpAll([&] {
        other.Step(testing::kMatchFrame);
        return b.runtime->CurrentScene().Name() == "Home";
    }));
    EXPECT_FALSE(b.runtime->GetService<RoomNetwork>().InRoom());
    EXPECT_EQ(AccountStore(*b.runtime).GetInt(FairoConstants::ScribbleScores), 98);
    EXPECT_EQ(ServerScore(b), 98);
}

}  // namespace
}  // namespace fairo
