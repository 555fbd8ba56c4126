// The hub's booth map through the real "Home" scene: which booths open, how long a tap may
// last, what a release does while a popup is open, and the Play controls.
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "account/HomeScreenController.h"
#include "account/LevelSelectionLogic.h"

namespace fairo {
namespace {

// The ids name the "Booth." and "Popup." objects alike. Their order is also the order in which the
// helpers below report, so the expected lists in the tests must follow it.
const char* const kBooths[] = {"trivia",      "Flappy",       "ZadOr",   "VideoBooth",
                               "LeaderBoard", "DailyRewards", "Scribble"};

// Reads the map's state from the scene that is current at the time of the call, so a test must
// open "Home" before it uses a helper.
class HubMapTest : public testing::HubFixture {
  protected:
    // The reference belongs to the current scene's component; fetch it again after opening another
    // scene rather than keeping it.
    LevelSelectionLogic& Map() {
        return *runtime.CurrentScene().FindComponent<LevelSelectionLogic>();
    }
    // The booths whose popups are shown right now.
    std::vector<std::string> OpenPopups() {
        // A list instead of a yes or no, so that a comparison with one name also proves that no
        // second popup is open.
        std::vector<std::string> open;
        for (const char* id : kBooths)
            if (Shown(std::string("Popup.") + id))
                open.push_back(id);
        return open;
    }
    std::vector<std::string> Highlighted() {
        std::vector<std::string> lit;
        // Reads the highlight's own active flag, and needs both the booth and its "Highlight"
        // child to exist.
        for (const char* id : kBooths)
            if (Object(std::string("Booth.") + id)->FindChild("Highlight")->ActiveSelf())
                lit.push_back(id);
        return lit;
    }
};

using Names = std::vector<std::string>;

// Every booth is opened and closed in turn within one scene, so a popup or highlight left over
// from one booth would show up in the check of the next.
TEST_F(HubMapTest, SignedInShowsNameAndTotalAndEveryBoothOpensItsPopup) {
    Open("Home");
    EXPECT_EQ(runtime.CurrentScene().Find("PlayerNameText")->GetComponent<engine::Label>()->text,
              "Ada");
    EXPECT_EQ(runtime.CurrentScene().Find("scoreText")->GetComponent<engine::Label>()->text, "340");
    for (const char* id : kBooths) {
        TapBooth(id);
        EXPECT_EQ(OpenPopups(), Names{id});
        EXPECT_EQ(Highlighted(), Names{id});
        TapBooth(id);  // closes it again
        EXPECT_EQ(OpenPopups(), Names{});
        EXPECT_EQ(Highlighted(), Names{});
    }
}

// Each counter gets its own power of ten, from 1 for trivia to 100000 for the lucky draw. The sum
// 111111 then has one digit per counter: one left out would leave a 0 in its place, one added
// twice a 2.
TEST_F(HubMapTest, CalculateScoreShowsTheSumOfTheSixCountersWithoutStoringIt) {
    int points = 1;
    for (std::string_view key :
         {FairoConstants::TriviaScores, FairoConstants::VeduRodoScores,
          FairoConstants::VideoBoothScores, FairoConstants::ScribbleScores,
          FairoConstants::ZadOrRaravErScores, FairoConstants::LuckyDrawScores}) {
        store.SetInt(key, points);
        points *= 10;
    }
    Open("Home");
    auto& home = *runtime.CurrentScene().FindComponent<HomeScreenController>();
    home.CalculateScore();
    EXPECT_EQ(home.Score, 111111);
    EXPECT_EQ(runtime.CurrentScene().Find("scoreText")->GetComponent<engine::Label>()->text,
              "111111");
    // The stored total is still the 340 the fixture wrote, although the label now shows another
    // number.
    EXPECT_EQ(store.GetInt(FairoConstants::TotalScores), 340);

    // Two counters at the integer limit: the total stops there rather than wrapping.
    store.SetInt(FairoConstants::TriviaScores, 2147483647);
    // The four counters between them still hold 10 to 10000, so the true sum is more than twice
    // the largest int.
    store.SetInt(FairoConstants::LuckyDrawScores, 2147483647);
    home.CalculateScore();
    EXPECT_EQ(home.Score, 2147483647);
    EXPECT_EQ(runtime.CurrentScene().Find("scoreText")->GetComponent<engine::Label>()->text,
              "2147483647");
}

// The scene the player comes from decides: from "Login" the hub sends no request, from a booth's
// scene it asks for the scores, and a guest's hub does not ask even then. The canned reply holds
// 500 and 40, so the new total is 540.
TEST_F(HubMapTest, BackFromABoothTheHubTakesTheServersScoresButNotAfterSignInOrForAGuest) {
    constexpr const char* kMyScores = "api/getscores";
    server.Reply(kMyScores, 200, R"({"code": 200, "data": [
        {"game_name": "Trivia", "scores": 500}, {"game_name": "VeduRodo", "scores": 40}],
        "user_rank": {"rank": 2}})");
    store.SetInt(FairoConstants::ScribbleScores, 55);
    StandIn("trivia");

    // Sign-in has just written the total: nothing is asked.
    Open("Login");
    Open("Home");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(RequestsTo(kMyScores).empty());
    EXPECT_EQ(Text("scoreText"), "340");

    // Going through a booth's scene is what makes the next "Home" ask the server.
    Open("trivia");
    Open("Home");
    ASSERT_TRUE(PumpUntil([&] { return Text("scoreText") == "540"; }));
    ASSERT_EQ(RequestsTo(kMyScores).size(), 1u);
    EXPECT_EQ(RequestsTo(kMyScores)[0].params.find("user_id")->second, "17");
    EXPECT_EQ(store.GetInt(FairoConstants::TotalScores), 540);
    EXPECT_EQ(store.GetInt(FairoConstants::TriviaScores), 500);
    EXPECT_EQ(store.GetInt(FairoConstants::VeduRodoScores), 40);
    // Scribble had 55 but is missing from the reply, so it falls to 0: the server's list replaces
    // the local counters and is not merged with them.
    EXPECT_EQ(store.GetInt(FairoConstants::ScribbleScores), 0);

    store.SetString("TestLogin", "Yes");
    Open("trivia");
    Open("Home");
    ASSERT_TRUE(Settle());
    // Still the one request from the visit before, so the guest's return added none.
    EXPECT_EQ(RequestsTo(kMyScores).size(), 1u);
}

// "TestLogin" set to "Yes" makes the player a guest, even though the fixture's sign-in data is
// still stored. Each booth is tapped once, and what it opened or refused is collected and compared
// as whole lists.
TEST_F(HubMapTest, GuestSeesEmptyLabelsAndOnlyTheSecondAndThirdBoothsOpen) {
    store.SetString("TestLogin", "Yes");
    Open("Home");
    EXPECT_EQ(runtime.CurrentScene().Find("PlayerNameText")->GetComponent<engine::Label>()->text,
              "");
    EXPECT_EQ(runtime.CurrentScene().Find("scoreText")->GetComponent<engine::Label>()->text, "");
    Names opened, locked, toldLocked;
    for (const char* id : kBooths) {
        if (Object(std::string("Booth.") + id)->FindChild("Lock")->ActiveSelf())
            locked.push_back(id);
        TapBooth(id);
        for (const std::string& open : OpenPopups()) opened.push_back(open);
        if (Shown("LockedMessage")) {
            toldLocked.push_back(id);
            EXPECT_NE(Text("LockedMessage/About").find("Sign in"), std::string::npos);
        }
        // Whatever the first tap brought up has to go before the next booth's turn, since a tap
        // while something is open only closes it.
        if (Map().isUIOn)
            TapBooth(id);
        EXPECT_FALSE(Shown("LockedMessage")) << "the next release closes it";
    }
    // The lists must match exactly, so the booths that open and the ones that show a lock and a
    // message share no member and together make up all seven.
    EXPECT_EQ(opened, (Names{"Flappy", "ZadOr"}));
    const Names closed = {"trivia", "VideoBooth", "LeaderBoard", "DailyRewards", "Scribble"};
    EXPECT_EQ(locked, closed);
    EXPECT_EQ(toldLocked, closed);
}

TEST_F(HubMapTest, SignedInNoBoothShowsALock) {
    Open("Home");
    for (const char* id : kBooths)
        EXPECT_FALSE(Object(std::string("Booth.") + id)->FindChild("Lock")->ActiveSelf()) << id;
}

// Guards the case in which the map never sees a frame with the pointer held on the booth. If it
// judged the click by the earlier drag's start point or start time, the click would not count as a
// tap.
TEST_F(HubMapTest, AClickWhosePressAndReleaseArriveTogetherAfterADragIsATap) {
    Open("Home");
    const engine::Camera* camera = engine::Camera::Main(runtime.CurrentScene());
    const engine::Vec2 booth =
        camera->WorldToScreenPoint(Object("Booth.Flappy")->GetTransform().Position());
    // A drag that ends away from the booth, then a click on it fed within one frame.
    engine::Input& input = runtime.GetInput();
    input.PressPointer({20, 300});
    runtime.Step(testing::kFrame);
    input.MovePointer({30, 320});
    runtime.Step(testing::kFrame);
    input.ReleasePointer({30, 320});
    // No step runs between the drag's release and this click, so all three events reach the map in
    // the same frame.
    input.PressPointer(booth);
    input.ReleasePointer(booth);
    runtime.RunFor(0.1f, testing::kFrame);
    EXPECT_EQ(OpenPopups(), Names{"Flappy"});
}

// One wheel step moves the camera by one world unit, with a negative turn moving it down.
TEST_F(HubMapTest, TheWheelMovesTheMapUpAndDownButNotOverTheTopBar) {
    Open("Home");
    engine::SceneObject* camera = Object("MainCamera");
    const float start = camera->GetTransform().Position().y;
    const engine::Vec2 onMap{270, 400};
    runtime.GetInput().TurnWheel(onMap, -2);
    runtime.Step(testing::kFrame);
    EXPECT_FLOAT_EQ(camera->GetTransform().Position().y, start - 2);
    runtime.GetInput().TurnWheel(engine::ScreenRectOf(*Object("TopBar")).Center(), 1);
    runtime.Step(testing::kFrame);
    EXPECT_FLOAT_EQ(camera->GetTransform().Position().y, start - 2);
    runtime.GetInput().TurnWheel(onMap, 1);
    runtime.Step(testing::kFrame);
    // From start - 2 one step up gives start - 1. A turn over the bar that had only been delayed
    // would show here as start.
    EXPECT_FLOAT_EQ(camera->GetTransform().Position().y, start - 1);
}

// The two presses bracket the limit: 0.3 s is too long and 0.2 s is short enough. A change of the
// react time beyond these values needs new numbers here.
TEST_F(HubMapTest, OnlyAPressShorterThanTheReactTimeIsATap) {
    Open("Home");
    TapBooth("Flappy", 0.3f);
    EXPECT_EQ(OpenPopups(), Names{});
    TapBooth("Flappy", 0.2f);
    EXPECT_EQ(OpenPopups(), Names{"Flappy"});
}

// The second tap lands on another booth, yet it is spent on closing the first popup; only a third
// tap opens the booth under the finger.
TEST_F(HubMapTest, AReleaseWhilePopupIsOpenOnlyClosesIt) {
    Open("Home");
    TapBooth("trivia");
    TapBooth("Flappy");
    EXPECT_EQ(OpenPopups(), Names{});
    EXPECT_EQ(Highlighted(), Names{});
    TapBooth("Flappy");
    EXPECT_EQ(OpenPopups(), Names{"Flappy"});
}

// Booth id and scene name are the same except for "DailyRewards", whose scene is "Daily Rewards"
// with a space, so an id cannot simply be used as the scene's name.
TEST_F(HubMapTest, PlayLaunchesTheOpenBoothsScene) {
    const std::pair<const char*, const char*> launches[] = {
        {"trivia", "trivia"},
        {"Flappy", "Flappy"},
        {"ZadOr", "ZadOr"},
        {"VideoBooth", "VideoBooth"},
        {"LeaderBoard", "LeaderBoard"},
        {"DailyRewards", "Daily Rewards"},
        {"Scribble", "Scribble"},
    };
    for (const auto& [booth, scene] : launches) {
        // Play has left the hub in the round before, so each round starts from a newly opened one.
        Open("Home");
        TapBooth(booth);
        Click("Play");
        EXPECT_EQ(SceneName(), scene) << booth;
    }
}

TEST_F(HubMapTest, ClosingTheQuitScreenDoesNotReopenTheLastBooth) {
    Open("Home");
    TapBooth("Flappy");
    // The second tap closes the popup again but leaves the booth as the last place touched.
    TapBooth("Flappy");
    // The map last saw the finger on Vedu Rodo; the release on "Stay" is not a tap there.
    runtime.GetInput().PressKey(engine::Key::Escape);
    // One frame with the key down is enough to bring up the quit screen.
    runtime.Step(testing::kFrame);
    runtime.GetInput().ReleaseKey(engine::Key::Escape);
    Click("QuitNo");
    EXPECT_FALSE(Shown("QuitScreen"));
    // With the map taking taps again, an empty popup list shows that the closing click itself was
    // not passed on to it.
    EXPECT_TRUE(Map().IsInteractable);
    EXPECT_EQ(OpenPopups(), Names{});
}

}  // namespace
}  // namespace fairo
