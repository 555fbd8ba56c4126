/*
 * Checks, without opening a scene, how game scores are added up and how a game's name is turned
 * into its enum value.
 */
#include "account/Games.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace fairo {
namespace {

TEST(GamesTest, TotalAddsInSixtyFourBitsAndStopsAtTheIntegerLimits) {
    struct Case {
        std::vector<int> scores;
        int total;
    };
    // In the mixed case the sum is 4294967294 - 2147483648 = 2147483646, which fits an int;
    // limiting after each addition would end at -1.
    const Case cases[] = {
        {{}, 0},
        {{300, 0, 0, 0, 120, 0}, 420},
        {{INT_MAX, INT_MAX}, INT_MAX},
        {{INT_MAX, 1}, INT_MAX},
        {{INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX}, INT_MAX},
        {{INT_MAX, -1}, INT_MAX - 1},
        // Only the sum is held to the limits, not each step of it.
        {{INT_MAX, INT_MAX, INT_MIN}, INT_MAX - 1},
        {{INT_MIN, -1}, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.scores));
        EXPECT_EQ(TotalScore(c.scores), c.total);
    }
}

TEST(GamesTest, RepliesNameTheGamesExactly) {
    for (const GameFacts& facts : kGames) EXPECT_EQ(GameFromName(facts.name), facts.game);
    // Matching is case-sensitive, so the hub's booth id "ZadOr" is not a game name.
    EXPECT_EQ(GameFromName("Zador"), Games::Zador);
    EXPECT_FALSE(GameFromName("ZadOr"));
    EXPECT_FALSE(GameFromName("trivia"));
    EXPECT_FALSE(GameFromName(""));
}

}  // namespace
}  // namespace fairo
