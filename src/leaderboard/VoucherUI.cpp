/*
 * Fills one day's tile from its stored day and reward and the event's current day. Initialise
 * writes the texts and picture, then chooses one of four states, which ShowState turns into a
 * background and, for some states, a badge. Widgets whose weak reference is empty are skipped.
 */
#include "leaderboard/VoucherUI.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "leaderboard/ClaimRecord.h"

namespace fairo {

bool VoucherUI::IsClaimed(int dayNumber) const {
    return ClaimRecord::IsClaimedToday(GetRuntime(), dayNumber);
}

void VoucherUI::Initialise(int currentDay) {
    if (engine::Label* label = DaysText.Get())
        label->text = "Day " + std::to_string(day);
    if (engine::Label* label = RewardsText.Get())
        label->text = reward.unitText + " " + std::to_string(reward.rewardValue);
    if (engine::Image* picture = rewardPicture.Get())
        picture->texture = reward.picture;
    // Hidden first because ShowState only turns the badge on; otherwise a tile initialised again
    // could keep the badge of its earlier state.
    if (engine::Image* badge = RewardStatus.Get())
        badge->Object().SetActive(false);

    // With currentDay 3, day 4 is still to come and its claim record is not read; an unclaimed day
    // 3 is available without a badge, and an unclaimed day 2 is missed.
    if (day > currentDay) {
        ShowState(UpComming, {});
    } else if (IsClaimed(day)) {
        ShowState(ClaimedBg, ClaimedStatus);
    } else {
        // A day gone by without a claim of today's date is missed; today is still open.
        ShowState(day < currentDay ? MissedBg : AvailableBg,
                  day < currentDay ? MissedStatus : std::string());
    }
}

void VoucherUI::ShowState(const std::string& background, const std::string& badge) {
    if (engine::Image* image = backgroundImage.Get())
        image->texture = background;
    engine::Image* status = RewardStatus.Get();
    if (status && !badge.empty()) {
        status->texture = badge;
        status->Object().SetActive(true);
    }
}

}  // namespace fairo
