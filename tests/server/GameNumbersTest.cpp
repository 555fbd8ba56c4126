// The server keeps its own list of the games, numbered as score submissions number them; the
// app's table of games must agree with it, name for name and number for number.
#include <gtest/gtest.h>

#include "account/Games.h"
#include "store/Scores.h"

namespace fairo::server {
namespace {

TEST(GameNumbersTest, TheServersGamesMatchTheAppsTable) {
    ASSERT_EQ(kGameNames.size(), kGameCount);
    for (const GameFacts& facts : kGames) {
        SCOPED_TRACE(std::string(facts.name));
        ASSERT_GE(facts.wireNumber, 1);
        ASSERT_LE(facts.wireNumber, static_cast<int>(kGameNames.size()));
        EXPECT_EQ(kGameNames[static_cast<std::size_t>(facts.wireNumber - 1)], facts.name);
    }
}

}  // namespace
}  // namespace fairo::server
