/*
 * Builds the daily rewards screen and wires it to one DailyVouchers component. That component is
 * created early; each later step makes a part of the screen and stores references to its widgets
 * in the component, while the controls call the component's methods. The day entries and the tile
 * builder are handed over as data, because the tiles are made only when the component starts, so
 * the wiring has to be complete by then.
 */
#include <string>

#include "account/Palettes.h"
#include "engine/core/Runtime.h"
#include "engine/media/AudioService.h"
#include "engine/media/AudioSource.h"
#include "engine/net/BusyIndicator.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WidgetBuilders.h"
#include "leaderboard/BoardFrame.h"
#include "leaderboard/DailyVouchers.h"
#include "leaderboard/LeaderboardScenes.h"
#include "leaderboard/VoucherUI.h"

namespace fairo {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using namespace engine::widgets;

constexpr const engine::Palette& kLook = kBoothPalette;

// One more than the five day entries: stage 0 stands before day 1 is claimed, and a claim on day 5
// shows stage 5, the last. A sixth day would need a seventh stage with the picture
// vouchers/plant6, or its claim would show no plant.
constexpr int kPlantStages = 6;

// The day entries: the points each day's claim adds, and its tile's picture.
std::vector<DayReward> DayRewards() {
    // Index 0 is day 1, so day 3 reads entry 2 and adds 100 points. The number of entries also
    // sets how many tiles are made and, together with the event's day limit, the last day that can
    // be claimed.
    return {{"+", 50, "vouchers/gift1"},
            {"+", 75, "vouchers/gift2"},
            {"+", 100, "vouchers/gift3"},
            {"+", 150, "vouchers/gift4"},
            {"+", 200, "vouchers/gift5"}};
}

// One day's tile; the screen gives it its day, reward and place in the row.
SceneObject& VoucherTile(engine::Scene& scene) {
    // Made without a parent, as this builder runs once for each day; the component names the row
    // as parent when it instantiates the tile.
    SceneObject& tile = Fill(scene, "VoucherTile", nullptr, 4);
    auto& background = tile.AddComponent<engine::Image>();
    background.raycastTarget = false;
    auto& ui = tile.AddComponent<VoucherUI>();
    // Four backgrounds but only two badges: the available and upcoming states get no badge picture
    // here.
    ui.ClaimedBg = "vouchers/tile_claimed";
    ui.MissedBg = "vouchers/tile_missed";
    ui.AvailableBg = "vouchers/tile_available";
    ui.UpComming = "vouchers/tile_upcoming";
    ui.ClaimedStatus = "vouchers/badge_claimed";
    ui.MissedStatus = "vouchers/badge_missed";
    ui.backgroundImage = engine::WeakRef(background);
    // Measured from the tile's top, the day takes 8 to 42, the picture 40 to 96, the figure 98 to
    // 128 and its unit 128 to 152, within a row 160 high.
    ui.DaysText = engine::WeakRef(
        Text(scene, {.name = "DaysText", .parent = &tile, .size = {92, 34}, .top = 8},
             {.fontSize = 20, .color = kLook.ink, .bold = true}));
    SceneObject& picture =
        Widget(scene, {.name = "RewardImage", .parent = &tile, .size = {56, 56}, .top = 40});
    auto& pictureImage = picture.AddComponent<engine::Image>();
    pictureImage.raycastTarget = false;
    ui.rewardPicture = engine::WeakRef(pictureImage);
    ui.RewardsText = engine::WeakRef(
        Text(scene, {.name = "RewardsText", .parent = &tile, .size = {92, 30}, .top = 98},
             {.fontSize = 22, .color = kLook.ink, .bold = true}));
    // A tile's figure is points for the counter; the voucher's dollars come from the draw.
    Text(scene, {.name = "RewardsUnit", .parent = &tile, .size = {92, 24}, .top = 128},
         {.text = "points", .fontSize = 16, .color = kLook.ink});
    // The badge overlaps the picture's lower right corner: it starts 10 right of the centre, where
    // the picture reaches to 28, and both end at 96 from the top.
    SceneObject& badge = Widget(
        scene,
        {.name = "RewardStatus", .parent = &tile, .size = {36, 36}, .offset = {28, 0}, .top = 60});
    auto& badgeImage = badge.AddComponent<engine::Image>();
    badgeImage.raycastTarget = false;
    ui.RewardStatus = engine::WeakRef(badgeImage);
    return tile;
}

void BuildPlant(engine::Scene& scene, DailyVouchers& vouchers) {
    SceneObject& garden = Panel(scene, {.name = "Garden", .size = {500, 380}, .top = 300},
                                {.color = Color::Rgb(214, 236, 220), .cornerRadius = 28});
    garden.GetComponent<engine::Image>()->raycastTarget = false;

    SceneObject& plant = Widget(
        scene,
        {.name = "Plant", .parent = &garden, .size = {220, 300}, .offset = {-90, 0}, .top = 60});
    // Pushed in growth order, since the component uses the stage number as the index into
    // rewardPlant. The stages lie on top of one another, and the component leaves at most one of
    // them shown.
    for (int i = 0; i < kPlantStages; ++i) {
        SceneObject& stage = Fill(scene, "Stage" + std::to_string(i), &plant);
        auto& image = stage.AddComponent<engine::Image>();
        image.texture = "vouchers/plant" + std::to_string(i);
        image.raycastTarget = false;
        vouchers.rewardPlant.push_back(stage.Handle());
    }

    SceneObject& bucket = Widget(
        scene,
        {.name = "bucket", .parent = &garden, .size = {150, 130}, .offset = {130, 0}, .top = 20});
    auto& bucketImage = bucket.AddComponent<engine::Image>();
    bucketImage.raycastTarget = false;
    auto& animator = bucket.AddComponent<engine::Animator>();
    // The states only name a picture; this callback puts it on the image. The reference is weak,
    // so a state entered after the image has gone changes nothing.
    animator.OnStateEntered([picture = engine::WeakRef(bucketImage)](const auto& state) {
        if (engine::Image* image = picture.Get())
            image->texture = state.picture;
    });
    animator.AddState({.name = "Idle", .picture = "vouchers/bucket"});
    // Lasts for the delay before the water plus the time the water is shown, the same two
    // constants the component times the water by, so the bucket returns to Idle as the water
    // stops.
    animator.AddState({.name = "Water",
                       .picture = "vouchers/bucket_pour",
                       .duration = DailyVouchers::kSplashDelay + DailyVouchers::kWaterSeconds,
                       .next = "Idle"});
    // The trigger's name must match the one WaterThePlant sets, or a claim would not tip the
    // bucket.
    animator.AddTransition("water", "Water");
    vouchers.bucket = engine::WeakRef(animator);

    SceneObject& water = Widget(
        scene,
        {.name = "water", .parent = &garden, .size = {110, 150}, .offset = {45, 0}, .top = 130});
    auto& waterImage = water.AddComponent<engine::Image>();
    waterImage.texture = "vouchers/water";
    waterImage.raycastTarget = false;
    vouchers.water = water.Handle();

    // A sound source without a picture; the component plays it at the moment the water appears.
    SceneObject& splash = scene.CreateObject("waterSplash", &garden);
    auto& source = splash.AddComponent<engine::AudioSource>();
    source.clip = "vouchers/splash";
    vouchers.waterSplash = engine::WeakRef(source);
}

// Controls for trying out other days. They change the component's day and the device's claim
// records, and send nothing to the server.
void BuildMaintenance(engine::Scene& scene, DailyVouchers& vouchers) {
    SceneObject& strip = Panel(scene, {.name = "Maintenance", .size = {500, 70}, .top = 870},
                               {.color = Color::Rgb(60, 60, 60), .cornerRadius = 14});
    MakeButton(scene,
               {.name = "DebugDays", .parent = &strip, .size = {220, 50}, .offset = {-120, 0}},
               {.caption = "NEXT DAY", .fill = Color::Rgb(90, 90, 90)},
               On(vouchers, &DailyVouchers::DebugDays));
    MakeButton(scene, {.name = "ClearAll", .parent = &strip, .size = {220, 50}, .offset = {120, 0}},
               {.caption = "CLEAR CLAIMS", .fill = Color::Rgb(90, 90, 90)},
               On(vouchers, &DailyVouchers::ClearAll));
}

// Makes the popup for a won voucher and the one for a refusal. Texts that depend on the reply are
// left empty here and handed to the component, which fills them before it shows the popup.
void BuildPopups(engine::Scene& scene, DailyVouchers& vouchers) {
    SceneObject& won = Cover(scene, "VouchersPopup", kLook.shade);
    SceneObject& card =
        Panel(scene, {.name = "Card", .parent = &won, .size = {440, 420}}, {.cornerRadius = 24});
    // Holds the scene by reference, so it must not outlive this function. `y` counts upwards from
    // the card's centre: the title at 150 stands above the points line at -85.
    auto line = [&](SceneObject& on, std::string name, Vec2 size, float y,
                    TextStyle style) -> engine::Label& {
        return Text(scene, {.name = std::move(name), .parent = &on, .size = size, .offset = {0, y}},
                    std::move(style));
    };
    line(card, "WonTitle", {400, 60}, 150,
         {.text = "CONGRATULATIONS!", .fontSize = 34, .color = kLook.accent, .bold = true});
    line(card, "WonText", {400, 40}, 95,
         {.text = "You won a voucher worth", .fontSize = 24, .color = kLook.ink});
    vouchers.DollarText =
        engine::WeakRef(line(card, "DollarText", {400, 90}, 20,
                             {.fontSize = 64, .color = kLook.highlight, .bold = true}));
    vouchers.dayText = engine::WeakRef(
        line(card, "dayText", {400, 40}, -45, {.fontSize = 26, .color = kLook.ink, .bold = true}));
    vouchers.PointsText = engine::WeakRef(
        line(card, "PointsText", {400, 34}, -85, {.fontSize = 20, .color = kLook.ink}));
    MakeButton(
        scene,
        {.name = "CloseVouchersPopup", .parent = &card, .size = {200, 70}, .offset = {0, -155}},
        {.caption = "GREAT!", .fill = kLook.accent},
        On(vouchers, &DailyVouchers::CloseVouchersPopup));
    // Hidden at once, whereas the refusal popup is hidden when the component starts; the back key
    // handling takes a shown popup for an open layer.
    won.SetActive(false);
    vouchers.VouchersPopup = won.Handle();

    SceneObject& refused = Cover(scene, "ErrorPopup", kLook.shade);
    SceneObject& errorCard = Panel(scene, {.name = "Card", .parent = &refused, .size = {440, 280}},
                                   {.cornerRadius = 24});
    vouchers.ErrorText = engine::WeakRef(line(errorCard, "ErrorText", {400, 120}, 50,
                                              {.fontSize = 28, .color = kLook.ink, .bold = true}));
    MakeButton(
        scene,
        {.name = "CloseErrorPopup", .parent = &errorCard, .size = {170, 70}, .offset = {0, -80}},
        {.caption = "OK", .fill = kLook.accent}, On(vouchers, &DailyVouchers::CloseErrorPopup));
    vouchers.ErrorPopup = refused.Handle();
}

}  // namespace

void BuildDailyRewardsScene(engine::Scene& scene, bool maintenanceControls) {
    // Registers the clip that the waterSplash source refers to by the same name.
    scene.GetRuntime().GetService<engine::AudioService>().AddClip("vouchers/splash");
    BuildBoardBackground(scene);
    SceneObject& root = scene.CreateObject("DailyVouchers");
    auto& vouchers = root.AddComponent<DailyVouchers>();
    // The component makes one tile for each entry with the builder set below; without a builder it
    // makes none.
    vouchers.rewards = DayRewards();
    vouchers.dailyRewardPrefab = VoucherTile;

    BuildBoardHeader(scene, {.text = "DAILY REWARDS", .fontSize = 30}, 340,
                     On(vouchers, &DailyVouchers::OpenQuitScreen));
    Text(scene, {.name = "Hint", .size = {500, 40}, .top = 95},
         {.text = "One voucher every event day", .fontSize = 22, .color = kLook.ink});

    // Five tiles sharing 510 get 102 each, enough for their 92-wide texts.
    SceneObject& group =
        Widget(scene, {.name = "dailyRewardsGroup", .size = {510, 160}, .top = 135});
    vouchers.dailyRewardsGroup = group.Handle();

    BuildPlant(scene, vouchers);
    // The object is kept rather than the button, because the component changes both its fill and
    // its caption. It spans 710 to 800, between the garden's end at 680 and the message at 806.
    vouchers.ClaimButton =
        MakeButton(scene, {.name = "OnClickClaim", .size = {400, 90}, .top = 710},
                   {.caption = "CLAIM TODAY'S VOUCHER", .fill = kLook.highlight},
                   On(vouchers, &DailyVouchers::OnClickClaim))
            .Object()
            .Handle();
    vouchers.ClaimMessage =
        engine::WeakRef(Text(scene, {.name = "ClaimMessage", .size = {500, 56}, .top = 806},
                             {.fontSize = 20, .color = kLook.ink, .bold = true}));
    // The strip starts at 870, below the message's end at 862, so the rest of the layout is the
    // same with or without it.
    if (maintenanceControls)
        BuildMaintenance(scene, vouchers);
    BuildPopups(scene, vouchers);
    vouchers.QuitScreen = BackToHubConfirmation(scene, On(vouchers, &DailyVouchers::QuitYes),
                                                On(vouchers, &DailyVouchers::QuitNo))
                              .Handle();
    AddBusyIndicator(scene);
}

}  // namespace fairo
