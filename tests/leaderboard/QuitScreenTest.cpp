// The booth screens ask before going back to the hub: a control opens the question (and on the
// leaderboard the back key too), staying or the back key closes it, leaving opens the hub.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "BoothFixture.h"

namespace fairo {
namespace {

struct QuitCase {
    const char* name;
    const char* scene;
    bool backKeyAsks;
};

void PrintTo(const QuitCase& c, std::ostream* out) {
    *out << c.scene;
}

class QuitScreenTest : public testing::BoothFixture,
                       public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitScreenTest, AsksBeforeGoingBackToTheHub) {
    Open(GetParam().scene);
    EXPECT_FALSE(Shown("QuitScreen"));
    if (GetParam().backKeyAsks)
        PressBack();
    else
        Click("OpenQuitScreen");
    EXPECT_TRUE(Shown("QuitScreen"));
    Click("QuitNo");
    EXPECT_FALSE(Shown("QuitScreen"));
    Click("OpenQuitScreen");
    PressBack();  // on the question, the back key means "no"
    EXPECT_FALSE(Shown("QuitScreen"));
    EXPECT_EQ(SceneName(), GetParam().scene);
    Click("OpenQuitScreen");
    EXPECT_TRUE(Shown("QuitScreen"));
    Click("QuitYes");
    EXPECT_EQ(SceneName(), "Home");
}

INSTANTIATE_TEST_SUITE_P(Booths, QuitScreenTest,
                         ::testing::Values(QuitCase{"LeaderBoard", "LeaderBoard", true},
                                           QuitCase{"DailyRewards", "Daily Rewards", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fairo
