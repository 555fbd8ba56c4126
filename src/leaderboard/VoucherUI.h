// One event day's tile on the voucher screen: its day and reward, and a background and badge
// for its state: claimed, missed, available today, or still to come.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "leaderboard/DayReward.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace fairo {

class VoucherUI : public engine::Component {
  public:
    int day = 1;  // 1-based
    DayReward reward;
    engine::Weak<engine::Label> DaysText;
    engine::Weak<engine::Label> RewardsText;
    engine::Weak<engine::Image> backgroundImage;
    engine::Weak<engine::Image> RewardStatus;  // the badge
    engine::Weak<engine::Image> rewardPicture;
    // Backgrounds and badges (resource names).
    std::string ClaimedBg;
    std::string MissedBg;
    std::string AvailableBg;
    std::string UpComming;
    std::string ClaimedStatus;
    std::string MissedStatus;

    // Shows the tile's texts and its state relative to the event's current day.
    void Initialise(int currentDay);
    bool IsClaimed(int day) const;

  private:
    void ShowState(const std::string& background, const std::string& badge);
};

}  // namespace fairo
