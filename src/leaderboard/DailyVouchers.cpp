/*
 * Runs the daily voucher screen: makes a tile for each day, shows how the current day's claim
 * stands, and carries out a claim. A claim is recorded on the device and shown first, then its
 * points are added to the stored score, and then two server requests are started; the voucher
 * reply may open a popup. Tiles, plant and claim control are drawn from the current day and the
 * device's claim records, so a change to either must be followed by RefreshTiles.
 */
#include "leaderboard/DailyVouchers.h"

#include <algorithm>
#include <climits>

#include "account/AccountStore.h"
#include "account/FairoConstants.h"
#include "account/FairoScenes.h"
#include "account/WebService.h"
#include "engine/core/Runtime.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "leaderboard/ClaimRecord.h"
#include "leaderboard/ShortestDecimal.h"
#include "leaderboard/VoucherUI.h"

namespace fairo {

namespace {

// An object that is unset or already gone is passed over, so callers need not check.
void SetShown(const engine::Weak<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get())
        o->SetActive(shown);
}

// A used control is greyed out.
constexpr engine::Color kUsedFill = engine::Color::Rgb(160, 160, 160);

}  // namespace

void DailyVouchers::OnStart() {
    currentDay = AccountStore(GetRuntime()).GetInt(FairoConstants::FairoDay);
    SetShown(ErrorPopup, false);
    SetShown(water, false);
    SetText(ClaimMessage, "");
    // The control's own colour is kept before ShowClaimControl can grey it, so that it can be put
    // back when the day is open again.
    if (const engine::SceneObject* control = ClaimButton.Get())
        if (const auto* fill = control->GetComponent<engine::Image>())
            claimFill_ = fill->color;
    if (dailyRewardPrefab) {
        for (std::size_t i = 0; i < rewards.size(); ++i) {
            engine::SceneObject& tile =
                GetScene().Instantiate(dailyRewardPrefab, {}, dailyRewardsGroup.Get());
            tile.GetTransform().SetLocalScale({1, 1, 1});
            tile.SetName("Day" + std::to_string(i + 1));
            // The tiles share the group's width in day order.
            if (auto* rect = tile.GetComponent<engine::UiRect>()) {
                // With five entries the share is 0.2, so the third tile (i = 2) runs from 0.4 to
                // 0.6 of the group's width.
                const float share = 1.0f / static_cast<float>(rewards.size());
                rect->anchorMin.x = share * static_cast<float>(i);
                rect->anchorMax.x = share * static_cast<float>(i + 1);
            }
            // A tile without this component keeps its place in the row but is left out of later
            // refreshes.
            VoucherUI* ui = tile.GetComponent<VoucherUI>();
            if (!ui)
                continue;
            ui->day = static_cast<int>(i) + 1;
            ui->reward = rewards[i];
            ui->Initialise(currentDay);
            dailyRewardsUI.push_back(engine::WeakRef(*ui));
        }
    }
    UpdatePlant(currentDay);
    ShowClaimControl();
}

void DailyVouchers::OnUpdate() {
    const bool layerShown = engine::IsShown(QuitScreen) || engine::IsShown(VouchersPopup) ||
                            engine::IsShown(ErrorPopup);
    // At most one layer is closed at a time: the quit panel first, then the refusal, then the
    // voucher. The last callback is empty, so with no layer open nothing is done.
    backKey_.Dispatch(
        GetRuntime().GetInput(), layerShown,
        [this] {
            if (engine::IsShown(QuitScreen))
                QuitNo();
            else if (engine::IsShown(ErrorPopup))
                CloseErrorPopup();
            else
                CloseVouchersPopup();
        },
        [] {});
}

bool DailyVouchers::IsClaimed(int day) const {
    return ClaimRecord::IsClaimedToday(GetRuntime(), day);
}

void DailyVouchers::MarkIsCalimed(int day) const {
    ClaimRecord::MarkClaimedToday(GetRuntime(), day);
}

void DailyVouchers::UpdatePlant(int day) {
    // Hiding every stage first leaves at most one shown. Day 3 shows stage 2 before its claim and
    // stage 3 after it; an unclaimed day 0 shows none, and neither does a stage past the end of
    // the list.
    for (const auto& stage : rewardPlant) SetShown(stage, false);
    // A claimed day has grown the plant to its own stage; before the claim it stands one lower.
    int stage = -1;
    if (IsClaimed(day))
        stage = day;
    else if (day > 0)
        stage = day - 1;
    if (stage >= 0 && stage < static_cast<int>(rewardPlant.size()))
        SetShown(rewardPlant[static_cast<std::size_t>(stage)], true);
}

void DailyVouchers::RefreshTiles() {
    for (const auto& tile : dailyRewardsUI)
        if (VoucherUI* ui = tile.Get())
            ui->Initialise(currentDay);
    UpdatePlant(currentDay);
    ShowClaimControl();
}

void DailyVouchers::ShowClaimControl() {
    engine::SceneObject* control = ClaimButton.Get();
    if (!control)
        return;
    // Day 0 does not count as used even if a record for it exists.
    const bool used = currentDay > 0 && IsClaimed(currentDay);
    if (auto* fill = control->GetComponent<engine::Image>())
        fill->color = used ? kUsedFill : claimFill_;
    if (auto* caption = control->GetComponentInChildren<engine::Label>())
        caption->text = used ? "CLAIMED TODAY" : "CLAIM TODAY'S VOUCHER";
}

void DailyVouchers::OnClickClaim() {
    engine::Log& log = GetRuntime().GetLog();
    // Outside the event days, or past the entries the scene holds, there is no voucher.
    if (currentDay <= 0 || currentDay > kEventDays ||
        currentDay > static_cast<int>(rewards.size())) {
        log.Info("Nothing to claim");
        return;
    }
    if (IsClaimed(currentDay)) {
        log.Error("This is already claimed");
        SetText(ClaimMessage, std::string(kAlreadyClaimedMessage));
        return;
    }
    // Recorded before the server is asked, so a second press stops at the check above even while
    // the reply is still awaited.
    MarkIsCalimed(currentDay);
    RefreshTiles();
    WaterThePlant();

    AccountStore store(GetRuntime());
    // Added in a wider type: the sum stops at the store's integer limit rather than wrapping.
    const long long sum = static_cast<long long>(store.GetInt(FairoConstants::LuckyDrawScores)) +
                          rewards[static_cast<std::size_t>(currentDay - 1)].rewardValue;
    // Day 4 reads entry 3, so 1000 stored points become 1150. With 2147483600 stored, day 3's 100
    // would make 2147483700, which is held at 2147483647.
    const int points = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
    store.SetInt(FairoConstants::LuckyDrawScores, points);

    WebService::AddRewardData([this](std::optional<engine::JsonNode> reply,
                                     std::optional<std::string> error) {
        OnVoucherReply(reply, error);
    }).Start(Object());
    // Sends the new total, not the day's gain; the answer is only logged.
    WebService::SubmitLeaderboardScores(
        Games::LuckyDraw, points,
        [&log](std::optional<engine::JsonNode> reply, std::optional<std::string> error) {
            log.Info("Lucky draw score submitted: " + (error ? *error : reply->Dump()));
        })
        .Start(Object());
}

void DailyVouchers::WaterThePlant() {
    if (engine::Animator* animator = bucket.Get())
        animator->SetTrigger("water");
    // The second delay starts inside the first, so it counts from the moment the water appears,
    // and the two together last as long as the bucket's pouring state.
    After(kSplashDelay, [this] {
        SetShown(water, true);
        if (engine::AudioSource* splash = waterSplash.Get())
            splash->Play();
        After(kWaterSeconds, [this] { SetShown(water, false); });
    });
}

void DailyVouchers::OnVoucherReply(const std::optional<engine::JsonNode>& reply,
                                   const std::optional<std::string>& error) {
    // With no answer to read, no popup opens, and the claim and points already recorded stay.
    if (error || !reply)
        return;
    if ((*reply)["code"].AsInt() != 200) {
        // A refusal ("allready Rewarded", "You are not rewarded"): logged and told in plain
        // words; the local claim and points stay.
        const std::string message = (*reply)["data"].MessageText();
        GetRuntime().GetLog().Info("Voucher refused: " + (*reply)["data"].Dump());
        // An answer without a message still gives the popup a text.
        SetText(ErrorText, message.empty() ? "No voucher this time" : message);
        SetShown(ErrorPopup, true);
        return;
    }
    SetText(DollarText, "$ " + ShortestDecimal((*reply)["data"]["amount"].AsDouble()));
    SetText(dayText, "DAY " + std::to_string(currentDay));
    if (currentDay > 0 && currentDay <= static_cast<int>(rewards.size()))
        SetText(PointsText,
                "Today's claim also added + " +
                    std::to_string(rewards[static_cast<std::size_t>(currentDay - 1)].rewardValue) +
                    " points");
    SetShown(VouchersPopup, true);
}

void DailyVouchers::OpenQuitScreen() {
    SetShown(QuitScreen, true);
}

void DailyVouchers::QuitYes() {
    SetShown(QuitScreen, false);
    GetRuntime().LoadScene(FairoScenes::Home);
}

void DailyVouchers::QuitNo() {
    SetShown(QuitScreen, false);
}

void DailyVouchers::CloseVouchersPopup() {
    SetShown(VouchersPopup, false);
}

void DailyVouchers::CloseErrorPopup() {
    SetShown(ErrorPopup, false);
}

void DailyVouchers::DebugDays() {
    // With five entries day 4 becomes 5, and 5 stays 5. The day is changed only in this component,
    // so the next start reads the stored one again.
    currentDay = std::min(currentDay + 1, static_cast<int>(rewards.size()));
    RefreshTiles();
}

void DailyVouchers::ClearAll() {
    // Both ends are included, day 0 too: six records for five entries. Points already added stay
    // in the store.
    for (int day = 0; day <= static_cast<int>(rewards.size()); ++day)
        ClaimRecord::Remove(GetRuntime(), day);
    RefreshTiles();
}

}  // namespace fairo
