// The lucky draw: one tile per event day, today's voucher claimed once. A claim is recorded on
// the device with its date, waters the plant (one growth stage per claimed day), adds the day's
// points to "DailyRewardScores", reports them and asks the server for the voucher, whose dollar
// amount then pops up. The claim and the points stand whatever the server answers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BackKeyGate.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Weak.h"
#include "engine/net/JsonNode.h"
#include "leaderboard/DayReward.h"

namespace engine {
class Animator;
class AudioSource;
class Label;
class SceneObject;
}  // namespace engine

namespace fairo {

class VoucherUI;

class DailyVouchers : public engine::Component {
  public:
    static constexpr int kEventDays = 5;
    // The splash follows the bucket's tilt, and the water runs for a while.
    static constexpr float kSplashDelay = 1;
    static constexpr float kWaterSeconds = 2;

    // Day 1 first.
    std::vector<DayReward> rewards;
    // Makes one tile (an object with a VoucherUI).
    engine::Template dailyRewardPrefab;
    engine::Weak<engine::SceneObject> dailyRewardsGroup;
    std::vector<engine::Weak<VoucherUI>> dailyRewardsUI;
    int currentDay = 1;

    // Growth stages, index 0 upward.
    std::vector<engine::Weak<engine::SceneObject>> rewardPlant;
    // Tilts on the trigger "water".
    engine::Weak<engine::Animator> bucket;
    engine::Weak<engine::SceneObject> water;
    engine::Weak<engine::AudioSource> waterSplash;

    engine::Weak<engine::SceneObject> VouchersPopup;
    engine::Weak<engine::Label> dayText;
    engine::Weak<engine::Label> DollarText;
    // The popup's line on the points the claim added, beside the voucher's dollars.
    engine::Weak<engine::Label> PointsText;
    engine::Weak<engine::SceneObject> ErrorPopup;
    engine::Weak<engine::Label> ErrorText;
    engine::Weak<engine::SceneObject> QuitScreen;
    // The claim control, shown as used once today is claimed, and the line under it that says
    // why a second claim does nothing.
    engine::Weak<engine::SceneObject> ClaimButton;
    engine::Weak<engine::Label> ClaimMessage;

    static constexpr std::string_view kAlreadyClaimedMessage =
        "You have claimed today's voucher. Come back tomorrow for the next one.";

    void OnClickClaim();
    void OpenQuitScreen();
    void QuitYes();
    void QuitNo();
    void CloseVouchersPopup();
    void CloseErrorPopup();
    // Maintenance: the next event day (up to the last entry), and removing every claim record
    // of the stored user. They rewrite what a participant has claimed, so the scene has their
    // controls only when the app runs with its developer setting.
    void DebugDays();
    void ClearAll();

    bool IsClaimed(int day) const;
    void MarkIsCalimed(int day) const;
    void UpdatePlant(int day);

  protected:
    void OnStart() override;
    // The back key closes the quit screen or a popup; with neither shown it does nothing here.
    void OnUpdate() override;

  private:
    // The tiles, the plant and the claim control, for the current day.
    void RefreshTiles();
    void ShowClaimControl();
    void WaterThePlant();
    void OnVoucherReply(const std::optional<engine::JsonNode>& reply,
                        const std::optional<std::string>& error);

    engine::BackKeyGate backKey_;
    engine::Color claimFill_;  // the claim control's own fill, while today is open
};

}  // namespace fairo
