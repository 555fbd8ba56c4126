#include <string>

#include "engine/core/Runtime.h"
#include "engine/media/AudioService.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Animator.h"
#include "leaderboard/DailyVouchers.h"
#include "leaderboard/LeaderboardScenes.h"
#include "leaderboard/SceneWidgets.h"
#include "leaderboard/VoucherUI.h"

namespace fairo {

namespace {

using engine::Color;
using engine::SceneObject;
using namespace widgets;

constexpr int kPlantStages = 6;

// The day entries: the points each day's claim adds, and its tile's picture.
std::vector<DayReward> DayRewards() {
    return {{"+", 50, "vouchers/gift1"},
            {"+", 75, "vouchers/gift2"},
            {"+", 100, "vouchers/gift3"},
            {"+", 150, "vouchers/gift4"},
            {"+", 200, "vouchers/gift5"}};
}

// One day's tile; the screen gives it its day, reward and place in the row.
SceneObject& VoucherTile(engine::Scene& scene) {
    SceneObject& tile = scene.CreateObject("VoucherTile");
    tile.AddComponent<engine::UiRect>().Stretch({0, 0}, {1, 1}, 4);
    auto& background = tile.AddComponent<engine::Image>();
    background.raycastTarget = false;
    auto& ui = tile.AddComponent<VoucherUI>();
    ui.ClaimedBg = "vouchers/tile_claimed";
    ui.MissedBg = "vouchers/tile_missed";
    ui.AvailableBg = "vouchers/tile_available";
    ui.UpComming = "vouchers/tile_upcoming";
    ui.ClaimedStatus = "vouchers/badge_claimed";
    ui.MissedStatus = "vouchers/badge_missed";
    ui.backgroundImage = engine::WeakRef(background);
    ui.DaysText =
        engine::WeakRef(Text(At(scene, "DaysText", &tile, {92, 34}, 8), "", 20, kInk, true));
    SceneObject& picture = At(scene, "RewardImage", &tile, {64, 64}, 44);
    auto& pictureImage = picture.AddComponent<engine::Image>();
    pictureImage.raycastTarget = false;
    ui.rewardPicture = engine::WeakRef(pictureImage);
    ui.RewardsText =
        engine::WeakRef(Text(At(scene, "RewardsText", &tile, {92, 34}, 112), "", 22, kInk, true));
    SceneObject& badge = At(scene, "RewardStatus", &tile, {36, 36}, 74, 28);
    auto& badgeImage = badge.AddComponent<engine::Image>();
    badgeImage.raycastTarget = false;
    ui.RewardStatus = engine::WeakRef(badgeImage);
    return tile;
}

void BuildPlant(engine::Scene& scene, DailyVouchers& vouchers) {
    SceneObject& garden = At(scene, "Garden", nullptr, {500, 380}, 300);
    auto& ground = garden.AddComponent<engine::Image>();
    ground.color = Color::Rgb(214, 236, 220);
    ground.cornerRadius = 28;
    ground.raycastTarget = false;

    SceneObject& plant = At(scene, "Plant", &garden, {220, 300}, 60, -90);
    for (int i = 0; i < kPlantStages; ++i) {
        SceneObject& stage = scene.CreateObject("Stage" + std::to_string(i), &plant);
        stage.AddComponent<engine::UiRect>().Stretch({0, 0}, {1, 1});
        auto& image = stage.AddComponent<engine::Image>();
        image.texture = "vouchers/plant" + std::to_string(i);
        image.raycastTarget = false;
        vouchers.rewardPlant.push_back(stage.Handle());
    }

    SceneObject& bucket = At(scene, "bucket", &garden, {150, 130}, 20, 130);
    auto& bucketImage = bucket.AddComponent<engine::Image>();
    bucketImage.raycastTarget = false;
    auto& animator = bucket.AddComponent<engine::Animator>();
    animator.OnStateEntered([picture = engine::WeakRef(bucketImage)](const auto& state) {
        if (engine::Image* image = picture.Get())
            image->texture = state.picture;
    });
    animator.AddState({.name = "Idle", .picture = "vouchers/bucket"});
    animator.AddState({.name = "Water",
                       .picture = "vouchers/bucket_pour",
                       .duration = DailyVouchers::kSplashDelay + DailyVouchers::kWaterSeconds,
                       .next = "Idle"});
    animator.AddTransition("water", "Water");
    vouchers.bucket = engine::WeakRef(animator);

    SceneObject& water = At(scene, "water", &garden, {110, 150}, 130, 45);
    auto& waterImage = water.AddComponent<engine::Image>();
    waterImage.texture = "vouchers/water";
    waterImage.raycastTarget = false;
    vouchers.water = water.Handle();

    SceneObject& splash = scene.CreateObject("waterSplash", &garden);
    auto& source = splash.AddComponent<engine::AudioSource>();
    source.clip = "vouchers/splash";
    vouchers.waterSplash = engine::WeakRef(source);
}

void BuildMaintenance(engine::Scene& scene, DailyVouchers& vouchers) {
    SceneObject& strip = At(scene, "Maintenance", nullptr, {500, 70}, 870);
    auto& image = strip.AddComponent<engine::Image>();
    image.color = Color::Rgb(60, 60, 60);
    image.cornerRadius = 14;
    MakeButton(scene, Centred(scene, "DebugDays", &strip, {220, 50}, {-120, 0}), "NEXT DAY",
               Color::Rgb(90, 90, 90), Color::White(), On(vouchers, &DailyVouchers::DebugDays));
    MakeButton(scene, Centred(scene, "ClearAll", &strip, {220, 50}, {120, 0}), "CLEAR CLAIMS",
               Color::Rgb(90, 90, 90), Color::White(), On(vouchers, &DailyVouchers::ClearAll));
}

void BuildPopups(engine::Scene& scene, DailyVouchers& vouchers) {
    SceneObject& won = Cover(scene, "VouchersPopup", kShade);
    SceneObject& card = Card(scene, won, {440, 420});
    TextAt(scene, "WonTitle", &card, {400, 60}, {0, 150}, "CONGRATULATIONS!", 34, kTeal, true);
    TextAt(scene, "WonText", &card, {400, 40}, {0, 95}, "You won a voucher worth", 24, kInk);
    vouchers.DollarText = engine::WeakRef(
        TextAt(scene, "DollarText", &card, {400, 90}, {0, 20}, "", 64, kGold, true));
    vouchers.dayText =
        engine::WeakRef(TextAt(scene, "dayText", &card, {400, 40}, {0, -55}, "", 26, kInk, true));
    MakeButton(scene, Centred(scene, "CloseVouchersPopup", &card, {200, 70}, {0, -145}), "GREAT!",
               kTeal, Color::White(), On(vouchers, &DailyVouchers::CloseVouchersPopup));
    won.SetActive(false);
    vouchers.VouchersPopup = won.Handle();

    SceneObject& refused = Cover(scene, "ErrorPopup", kShade);
    SceneObject& errorCard = Card(scene, refused, {440, 280});
    vouchers.ErrorText = engine::WeakRef(
        TextAt(scene, "ErrorText", &errorCard, {400, 120}, {0, 50}, "", 28, kInk, true));
    MakeButton(scene, Centred(scene, "CloseErrorPopup", &errorCard, {170, 70}, {0, -80}), "OK",
               kTeal, Color::White(), On(vouchers, &DailyVouchers::CloseErrorPopup));
    vouchers.ErrorPopup = refused.Handle();
}

}  // namespace

void BuildDailyRewardsScene(engine::Scene& scene, bool maintenanceControls) {
    scene.GetRuntime().GetService<engine::AudioService>().AddClip("vouchers/splash");
    Cover(scene, "Background", kPaper).GetComponent<engine::Image>()->raycastTarget = false;
    SceneObject& root = scene.CreateObject("DailyVouchers");
    auto& vouchers = root.AddComponent<DailyVouchers>();
    vouchers.rewards = DayRewards();
    vouchers.dailyRewardPrefab = VoucherTile;

    SceneObject& header = At(scene, "Header", nullptr, {540, 90}, 0);
    header.AddComponent<engine::Image>().color = kTeal;
    TextAt(scene, "Title", &header, {340, 50}, {}, "DAILY REWARDS", 30, Color::White(), true);
    MakeButton(scene, Centred(scene, "OpenQuitScreen", &header, {90, 54}, {-210, 0}), "BACK",
               Color::White(), kTeal, On(vouchers, &DailyVouchers::OpenQuitScreen));
    Text(At(scene, "Hint", nullptr, {500, 40}, 95), "One voucher every event day", 22, kInk);

    SceneObject& group = At(scene, "dailyRewardsGroup", nullptr, {510, 160}, 135);
    vouchers.dailyRewardsGroup = group.Handle();

    BuildPlant(scene, vouchers);
    MakeButton(scene, At(scene, "OnClickClaim", nullptr, {400, 90}, 710), "CLAIM TODAY'S VOUCHER",
               kGold, Color::White(), On(vouchers, &DailyVouchers::OnClickClaim));
    if (maintenanceControls)
        BuildMaintenance(scene, vouchers);
    BuildPopups(scene, vouchers);

    // Last, so that it lies above everything else.
    SceneObject& quit = Cover(scene, "QuitScreen", kShade);
    SceneObject& card = Card(scene, quit, {440, 280});
    TextAt(scene, "QuitText", &card, {400, 100}, {0, 55}, "Go back to the hub?", 30, kInk, true);
    MakeButton(scene, Centred(scene, "QuitYes", &card, {170, 70}, {-100, -75}), "YES", kTeal,
               Color::White(), On(vouchers, &DailyVouchers::QuitYes));
    MakeButton(scene, Centred(scene, "QuitNo", &card, {170, 70}, {100, -75}), "NO", Color::White(),
               kTeal, On(vouchers, &DailyVouchers::QuitNo));
    quit.SetActive(false);
    vouchers.QuitScreen = quit.Handle();
}

}  // namespace fairo
