/*
 * Drives the daily voucher screen by its controls and checks what it shows, stores, logs and
 * sends. A test first puts the day, claim records and score it needs in the store, then calls
 * OpenOnDay, which builds the scene and runs its first frame. Clicks follow, and Settle comes
 * before checks on requests or popups that wait for a reply. Tiles, Stages and Text turn the scene
 * back into plain values to compare.
 */
#include <gtest/gtest.h>

#include "BoothFixture.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "leaderboard/DailyVouchers.h"

namespace fairo {
namespace {

using testing::kFrame;

constexpr const char* kAddReward = "api/add-reward";
constexpr const char* kSubmit = "api/leaderboard";

enum class Tile { Claimed, Missed, Available, UpComing };

class DailyVouchersTest : public testing::BoothFixture {
  protected:
    // Both endpoints succeed unless a test replaces the reply; the amount of 25 here is what the
    // popup later shows as "$ 25".
    DailyVouchersTest() {
        server.Reply(kSubmit, 200, R"({"code": 200})");
        server.Reply(kAddReward, 200, R"({"code": 200, "data": {"amount": 25}})");
    }

    // Builds the screen and lets it start, with the day-3 entry worth `dayThreeReward`.
    DailyVouchers& OpenOnDay(std::optional<int> fairoDay, int dayThreeReward = 50) {
        // The store outlives one opening, so a day left by an earlier call has to be removed, not
        // just left unset.
        if (fairoDay)
            store.SetInt(FairoConstants::FairoDay, *fairoDay);
        else
            store.DeleteKey(FairoConstants::FairoDay);
        Build("Daily Rewards");
        auto* vouchers = runtime.CurrentScene().FindComponent<DailyVouchers>();
        // The list counts from zero, so index 2 is day 3. The value goes in after the build and
        // before the first step, so the screen already has it when it starts.
        vouchers->rewards[2].rewardValue = dayThreeReward;
        runtime.Step(kFrame);
        return *vouchers;
    }

    // Claimed and Missed need background and badge to agree. Anything else must have no badge and
    // one of the two remaining backgrounds; a mixed tile, such as a claimed background with a
    // missed badge, fails the expectations here and still returns UpComing.
    Tile StateOf(int day) {
        const std::string tile = "dailyRewardsGroup/Day" + std::to_string(day);
        const std::string background = Picture(tile);
        const bool badge = Shown(tile + "/RewardStatus");
        // A hidden badge counts as no picture, so a claimed background without its visible badge
        // is not taken for Claimed.
        const std::string badgePicture = badge ? Picture(tile + "/RewardStatus") : "";
        if (background == "vouchers/tile_claimed" && badgePicture == "vouchers/badge_claimed")
            return Tile::Claimed;
        if (background == "vouchers/tile_missed" && badgePicture == "vouchers/badge_missed")
            return Tile::Missed;
        EXPECT_FALSE(badge) << tile;
        EXPECT_TRUE(background == "vouchers/tile_available" ||
                    background == "vouchers/tile_upcoming")
            << tile << " shows " << background;
        return background == "vouchers/tile_available" ? Tile::Available : Tile::UpComing;
    }
    std::vector<Tile> Tiles() {
        std::vector<Tile> tiles;
        for (int day = 1; day <= 5; ++day) tiles.push_back(StateOf(day));
        return tiles;
    }
    // The plant stages shown.
    std::vector<int> Stages() {
        // Collects every visible stage instead of stopping at the first, so two stages shown
        // together fail a comparison with a single one.
        std::vector<int> shown;
        for (int i = 0; i < 6; ++i)
            if (Shown("Plant/Stage" + std::to_string(i)))
                shown.push_back(i);
        return shown;
    }
    // Writes only the stored record, without clicking anything; the screen is opened afterwards to
    // read it.
    void Claim(const std::string& key, const std::string& date) { store.SetString(key, date); }
    std::string Picture(const std::string& path) {
        engine::SceneObject* o = Find(path);
        engine::Image* image = o ? o->GetComponent<engine::Image>() : nullptr;
        return image ? image->texture : "<none>";
    }
};

using enum Tile;

TEST_F(DailyVouchersTest, DayThreeWithNothingClaimed) {
    OpenOnDay(3);
    EXPECT_EQ(Tiles(), (std::vector{Missed, Missed, Available, UpComing, UpComing}));
    // Braces make a vector holding the single value 2, not two zeros. Before today's claim the
    // stage is one behind the day; claiming on day 3 moves it to 3.
    EXPECT_EQ(Stages(), std::vector{2});
    EXPECT_EQ(Text("Day3/DaysText"), "Day 3");
    EXPECT_EQ(Text("Day3/RewardsText"), "+ 50");
    EXPECT_EQ(Text("Day5/RewardsText"), "+ 200");
    EXPECT_EQ(Text("Day3/RewardsUnit"), "points");
    EXPECT_EQ(Text("OnClickClaim/Text"), "CLAIM TODAY'S VOUCHER");
    EXPECT_EQ(Text("ClaimMessage"), "");
    EXPECT_FALSE(Shown("water"));
    EXPECT_FALSE(Shown("ErrorPopup"));
}

TEST_F(DailyVouchersTest, ClaimRecordsTodayAddsThePointsAndShowsTheVoucher) {
    store.SetInt(FairoConstants::LuckyDrawScores, 100);
    OpenOnDay(3);
    Click("OnClickClaim");
    // These checks come before Settle on purpose: the record, the points (100 + 50 = 150), the
    // tile and the plant change with the click, without waiting for the server.
    EXPECT_EQ(store.GetString("IsClaimed-42-3"), "23-12-2026");
    EXPECT_EQ(store.GetInt(FairoConstants::LuckyDrawScores), 150);
    EXPECT_EQ(StateOf(3), Claimed);
    EXPECT_EQ(Stages(), std::vector{3});
    EXPECT_EQ(Find("bucket")->GetComponent<engine::Animator>()->CurrentState(), "Water");

    ASSERT_TRUE(Settle());
    const auto submitted = RequestsTo(kSubmit);
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted[0].params.find("games")->second, "6");
    // The new total is submitted, not the 50 points gained.
    EXPECT_EQ(submitted[0].params.find("scores")->second, "150");
    const auto claimed = RequestsTo(kAddReward);
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_EQ(claimed[0].method, "POST");
    EXPECT_EQ(claimed[0].params.find("user_id")->second, "42");
    EXPECT_TRUE(Shown("VouchersPopup"));
    EXPECT_EQ(Text("DollarText"), "$ 25");
    EXPECT_EQ(Text("dayText"), "DAY 3");
    EXPECT_EQ(Text("PointsText"), "Today's claim also added + 50 points");
    EXPECT_EQ(Text("OnClickClaim/Text"), "CLAIMED TODAY");
    Click("CloseVouchersPopup");
    EXPECT_FALSE(Shown("VouchersPopup"));
}

// Looks 0.1 s before the water is due, 0.1 s after it appears and 0.1 s after it should be gone,
// so frame rounding cannot decide the result.
TEST_F(DailyVouchersTest, WaterFallsASecondAfterTheClaimForTwoSeconds) {
    OpenOnDay(2);
    Click("OnClickClaim");
    runtime.RunFor(DailyVouchers::kSplashDelay - 0.1f);
    EXPECT_FALSE(Shown("water"));
    runtime.RunFor(0.2f);
    EXPECT_TRUE(Shown("water"));
    EXPECT_EQ(Sounds().PlayCount("vouchers/splash"), 1);
    runtime.RunFor(DailyVouchers::kWaterSeconds);
    EXPECT_FALSE(Shown("water"));
}

TEST_F(DailyVouchersTest, OnlyARecordOfTodaysDateCounts) {
    // Near misses of 23-12-2026: yesterday, empty, another field order, other separators, a date
    // that doesn't exist and a trailing space. The stored text has to match today's exactly.
    const char* notToday[] = {"22-12-2026", "",           "2026-12-23",
                              "23/12/2026", "31-02-2026", "23-12-2026 "};
    for (const char* value : notToday) {
        SCOPED_TRACE(value);
        Claim("IsClaimed-42-3", value);
        Claim("IsClaimed-42-1", value);
        OpenOnDay(3);
        EXPECT_EQ(Tiles(), (std::vector{Missed, Missed, Available, UpComing, UpComing}));
        EXPECT_EQ(Stages(), std::vector{2});
    }
    // Another account's claim is not this participant's.
    Claim("IsClaimed-7-3", "23-12-2026");
    OpenOnDay(3);
    EXPECT_EQ(StateOf(3), Available);

    // Day 1 turns Claimed although day 3 is current, so a tile follows its own record. Two claims
    // still give stage 3, so the stage follows the day and not the number of claims.
    Claim("IsClaimed-42-1", "23-12-2026");
    Claim("IsClaimed-42-3", "23-12-2026");
    OpenOnDay(3);
    EXPECT_EQ(Tiles(), (std::vector{Claimed, Missed, Claimed, UpComing, UpComing}));
    EXPECT_EQ(Stages(), std::vector{3});
}

TEST_F(DailyVouchersTest, ClaimFromAnEarlierDateCanBeClaimedAgain) {
    Claim("IsClaimed-42-3", "22-12-2026");
    store.SetInt(FairoConstants::LuckyDrawScores, 50);
    OpenOnDay(3);
    Click("OnClickClaim");
    EXPECT_EQ(store.GetString("IsClaimed-42-3"), "23-12-2026");
    EXPECT_EQ(store.GetInt(FairoConstants::LuckyDrawScores), 100);
}

TEST_F(DailyVouchersTest, SecondClaimOnTheSameDateSaysSoAndChangesNothingElse) {
    store.SetInt(FairoConstants::LuckyDrawScores, 100);
    OpenOnDay(3);
    Click("OnClickClaim");
    ASSERT_TRUE(Settle());
    // Closing the popup and clearing the log leaves only what the second click causes for the
    // checks below.
    Click("CloseVouchersPopup");
    runtime.GetLog().ClearCaptured();
    Click("OnClickClaim");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(runtime.GetLog().Captured(), std::vector<std::string>{"This is already claimed"});
    EXPECT_EQ(store.GetInt(FairoConstants::LuckyDrawScores), 150);
    EXPECT_EQ(RequestsTo(kAddReward).size(), 1u);
    EXPECT_FALSE(Shown("VouchersPopup"));
    EXPECT_EQ(Text("ClaimMessage"), DailyVouchers::kAlreadyClaimedMessage);

    // Opened again the same day, the control already shows as used.
    OpenOnDay(3);
    EXPECT_EQ(Text("OnClickClaim/Text"), "CLAIMED TODAY");
    EXPECT_EQ(Text("ClaimMessage"), "");
    // The back key closes a popup, and on this screen does nothing more.
    Click("OnClickClaim");
    EXPECT_EQ(Text("ClaimMessage"), DailyVouchers::kAlreadyClaimedMessage);
    Click("OpenQuitScreen");
    PressBack();
    EXPECT_FALSE(Shown("QuitScreen"));
    PressBack();
    EXPECT_EQ(SceneName(), "Daily Rewards");
}

TEST_F(DailyVouchersTest, OutsideTheEventDaysThereIsNothingToClaim) {
    for (const std::optional<int> day :
         {std::optional<int>(), std::optional(0), std::optional(-2), std::optional(6)}) {
        OpenOnDay(day);
        // Day 6 lies past the five tiles; its tile states are not compared, only that claiming
        // does nothing.
        if (!day || *day <= 0) {
            EXPECT_EQ(Tiles(), (std::vector{UpComing, UpComing, UpComing, UpComing, UpComing}));
        }
        runtime.GetLog().ClearCaptured();
        Click("OnClickClaim");
        ASSERT_TRUE(Settle());
        EXPECT_EQ(runtime.GetLog().Captured(), std::vector<std::string>{"Nothing to claim"});
    }
    // Checked after the loop, so it covers all four openings together.
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(store.GetInt(FairoConstants::LuckyDrawScores), 0);
}

TEST_F(DailyVouchersTest, RefusedVoucherIsToldAndTheClaimStays) {
    // The first refusal comes with HTTP status 200, so the code in the body decides. The message
    // is a plain string in one and a list in the other, and both must reach the popup.
    const std::pair<int, const char*> refusals[] = {
        {200, R"({"code": 201, "data": "allready Rewarded"})"},
        {400, R"({"code": 400, "data": ["You are not rewarded"]})"},
    };
    for (const auto& [status, body] : refusals) {
        SCOPED_TRACE(body);
        // The previous pass left day 4 claimed for today, which would block this pass's claim.
        store.DeleteKey("IsClaimed-42-4");
        server.Reply(kAddReward, status, body);
        OpenOnDay(4);
        Click("OnClickClaim");
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(Shown("VouchersPopup"));
        EXPECT_TRUE(Shown("ErrorPopup"));
        EXPECT_TRUE(Text("ErrorText") == "allready Rewarded" ||
                    Text("ErrorText") == "You are not rewarded");
        EXPECT_TRUE(runtime.GetLog().Contains(Text("ErrorText")));
        EXPECT_EQ(StateOf(4), Claimed);
        Click("CloseErrorPopup");
        EXPECT_FALSE(Shown("ErrorPopup"));
    }
    // Both refused passes kept their points: day 4 gives 150, twice.
    EXPECT_EQ(store.GetInt(FairoConstants::LuckyDrawScores), 300);
}

TEST_F(DailyVouchersTest, FailedVoucherRequestShowsNothingAndTheClaimStays) {
    // Unlike a refusal, a failed request with an empty body opens no error popup either, yet the
    // 50 points of day 1 stay.
    server.Reply(kAddReward, 502, "");
    OpenOnDay(1);
    Click("OnClickClaim");
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Shown("VouchersPopup"));
    EXPECT_FALSE(Shown("ErrorPopup"));
    EXPECT_EQ(StateOf(1), Claimed);
    EXPECT_EQ(store.GetInt(FairoConstants::LuckyDrawScores), 50);
}

TEST_F(DailyVouchersTest, MaintenanceMovesTheDayOnAndClearsTheParticipantsRecords) {
    Claim("IsClaimed-7-2", "23-12-2026");
    DailyVouchers& vouchers = OpenOnDay(3);
    Click("OnClickClaim");
    ASSERT_TRUE(Settle());
    Click("CloseVouchersPopup");
    Click("DebugDays");
    EXPECT_EQ(vouchers.currentDay, 4);
    EXPECT_EQ(Tiles(), (std::vector{Missed, Missed, Claimed, Available, UpComing}));
    // Two more clicks from day 4 would reach 6, but the day stops at 5.
    Click("DebugDays");
    Click("DebugDays");
    EXPECT_EQ(vouchers.currentDay, 5);
    // Fills days 0 to 5 for participant 42, so clearing is proved for each key, while participant
    // 7's record must survive.
    for (int day = 0; day <= 5; ++day) Claim("IsClaimed-42-" + std::to_string(day), "23-12-2026");
    Click("ClearAll");
    for (int day = 0; day <= 5; ++day)
        EXPECT_FALSE(store.HasKey("IsClaimed-42-" + std::to_string(day))) << day;
    EXPECT_TRUE(store.HasKey("IsClaimed-7-2"));
    EXPECT_EQ(StateOf(5), Available);
}

// A new registration takes effect at the next build, so the screen is opened again after each one.
TEST_F(DailyVouchersTest, MaintenanceControlsAreBuiltOnlyWhenAskedFor) {
    RegisterLeaderboardScenes(runtime, false);
    OpenOnDay(3);
    EXPECT_FALSE(Shown("DebugDays"));
    EXPECT_FALSE(Shown("ClearAll"));
    RegisterLeaderboardScenes(runtime, true);
    OpenOnDay(3);
    EXPECT_TRUE(Shown("DebugDays"));
    EXPECT_TRUE(Shown("ClearAll"));
}

}  // namespace
}  // namespace fairo
