// Voucher denominations in dollars. The amount actually won always comes from the server.
#pragma once

namespace fairo {

enum class Rewards {
    RewardDollerTwenty = 20,
    RewardDollerTwentyFive = 25,
    RewardDollerThirty = 30,
    RewardDollerThirtyFive = 35,
    RewardDollerFifty = 50,
    RewardDollerSeventy = 70,
    RewardDollerEighty = 80,
    RewardDollerOneFifty = 150,
    RewardDollerTwoFifty = 250,
    RewardDollerThreeFifty = 350,
};

}  // namespace fairo
