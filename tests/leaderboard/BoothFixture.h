// The leaderboard and voucher scenes, signed in as participant 42, "Mira", on a pinned date,
// with a stand-in for the hub they return to.
#pragma once

#include "engine/core/Calendar.h"
#include "leaderboard/LeaderboardScenes.h"
#include "support/SceneDriver.h"

namespace fairo::testing {

class BoothFixture : public SceneTest {
  protected:
    static constexpr engine::Date kToday{2026, 12, 23};

    BoothFixture() {
        runtime.GetService<engine::Calendar>().PinToday(kToday);
        StandIn("Home");
        RegisterLeaderboardScenes(runtime, true);
        SignIn({.id = "42", .name = "Mira"});
    }
};

}  // namespace fairo::testing
