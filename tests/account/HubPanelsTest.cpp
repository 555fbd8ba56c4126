// The hub's settings, FAQ and quit panels and how they take the map's taps away and give them
// back.
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "account/HomeScreenController.h"
#include "account/LevelSelectionLogic.h"

namespace fairo {
namespace {

// Checks the panels through what the player sees and through the map's IsInteractable flag, which
// has to be false while a panel lies over the map.
class HubPanelsTest : public testing::HubFixture {
  protected:
    // Each test starts on a fresh, signed-in hub with no panel open.
    HubPanelsTest() { Open("Home"); }

    bool MapInteractable() {
        return runtime.CurrentScene().FindComponent<LevelSelectionLogic>()->IsInteractable;
    }
    HomeScreenController& Home() {
        return *runtime.CurrentScene().FindComponent<HomeScreenController>();
    }
};

// The delay is bracketed: at 0.5 s after closing the map is still inert, at 1.1 s it takes taps
// again.
TEST_F(HubPanelsTest, ClosingSettingsGivesTheMapBackAfterOneSecond) {
    Click("Setting");
    EXPECT_TRUE(Shown("SettingPanel"));
    EXPECT_FALSE(MapInteractable());
    // The flag alone would not prove much, so a real tap on a booth is tried as well.
    TapBooth("Flappy");
    EXPECT_FALSE(Shown("Popup.Flappy"));

    Click("SettingClose");
    EXPECT_FALSE(Shown("SettingPanel"));
    EXPECT_NE(Object("Setting"), nullptr);
    runtime.RunFor(0.5f, testing::kFrame);
    EXPECT_FALSE(MapInteractable());
    runtime.RunFor(0.6f, testing::kFrame);
    EXPECT_TRUE(MapInteractable());
}

TEST_F(HubPanelsTest, WithSettingsAndFaqShownClosingSettingsLeavesTheMapInertUntilFaqCloses) {
    Click("Setting");
    Click("FAQ");  // the FAQ replaces the settings page
    EXPECT_TRUE(Shown("FAQPanel"));
    EXPECT_FALSE(Shown("SettingPanel"));
    // The settings page is already hidden here; this click turns the control back to "Setting", so
    // that the next one can open the page on top of the FAQ.
    Click("SettingClose");
    Click("Setting");
    EXPECT_TRUE(Shown("FAQPanel"));
    EXPECT_TRUE(Shown("SettingPanel"));

    Click("SettingClose");
    // Two seconds are well past the one-second delay, so it is the open FAQ that keeps the map
    // inert and not a wait still running.
    runtime.RunFor(2, testing::kFrame);
    EXPECT_FALSE(MapInteractable());
    Click("CloseFAQ");
    EXPECT_FALSE(Shown("FAQPanel"));
    // Closing the FAQ gives the map back without the delay that closing the settings has.
    EXPECT_TRUE(MapInteractable());
    TapBooth("Flappy");
    EXPECT_TRUE(Shown("Popup.Flappy"));
}

TEST_F(HubPanelsTest, BackKeyOpensTheQuitScreenWhichFreezesTimeUntilStayOrQuits) {
    TapBooth("Flappy");
    PressBack();  // closes the popup first
    EXPECT_FALSE(Shown("Popup.Flappy"));
    EXPECT_FALSE(Shown("QuitScreen"));
    // The key is pressed and released by hand, so that exactly one frame sees it down.
    runtime.GetInput().PressKey(engine::Key::Escape);
    runtime.Step(testing::kFrame);
    runtime.GetInput().ReleaseKey(engine::Key::Escape);
    EXPECT_TRUE(Shown("QuitScreen"));
    EXPECT_EQ(runtime.GetClock().TimeScale(), 0);
    EXPECT_FALSE(MapInteractable());

    // The click has to work while the time scale is 0, so the quit screen's controls must not
    // depend on scaled time.
    Click("QuitNo");
    EXPECT_FALSE(Shown("QuitScreen"));
    EXPECT_EQ(runtime.GetClock().TimeScale(), 1);
    EXPECT_TRUE(MapInteractable());
    EXPECT_FALSE(runtime.QuitRequested());

    runtime.GetInput().PressKey(engine::Key::Escape);
    runtime.Step(testing::kFrame);
    Click("QuitYes");
    EXPECT_TRUE(runtime.QuitRequested());
}

// Each press takes away one layer, from the top: the settings page, then the FAQ. Only with
// nothing left does a press open the quit screen, and one more closes it without quitting.
TEST_F(HubPanelsTest, BackKeyClosesWhatLiesOnTopAndOnTheQuitScreenMeansNo) {
    Click("Setting");
    Click("FAQ");
    Click("SettingClose");
    Click("Setting");  // the settings page over the FAQ
    PressBack();
    EXPECT_FALSE(Shown("SettingPanel"));
    EXPECT_NE(Object("Setting"), nullptr) << "the control reads Settings again";
    EXPECT_TRUE(Shown("FAQPanel"));
    PressBack();
    EXPECT_FALSE(Shown("FAQPanel"));
    EXPECT_TRUE(MapInteractable());
    EXPECT_FALSE(Shown("QuitScreen"));

    PressBack();
    EXPECT_TRUE(Shown("QuitScreen"));
    PressBack();
    EXPECT_FALSE(Shown("QuitScreen"));
    EXPECT_EQ(runtime.GetClock().TimeScale(), 1);

    // A press that said "no" stays spent while held; a hold with nothing on top opens it.
    runtime.GetInput().PressKey(engine::Key::Escape);
    // Holding the key for further frames must not count as a second press, which would close the
    // screen again.
    runtime.RunFor(0.1f, testing::kFrame);
    EXPECT_TRUE(Shown("QuitScreen"));
    runtime.GetInput().ReleaseKey(engine::Key::Escape);
    runtime.Step(testing::kFrame);
    runtime.GetInput().PressKey(engine::Key::Escape);
    // This new press closes the screen, and holding it must not open the screen once more.
    runtime.RunFor(0.1f, testing::kFrame);
    EXPECT_FALSE(Shown("QuitScreen"));
    EXPECT_FALSE(runtime.QuitRequested());
}

// This control quits directly, without the quit screen's question.
TEST_F(HubPanelsTest, SettingsQuitControlQuitsTheApp) {
    Click("Setting");
    Click("Quit");
    EXPECT_TRUE(runtime.QuitRequested());
}

TEST_F(HubPanelsTest, FaqRowsShowTheirAnswerAndFlipTheirArrow) {
    Click("Setting");
    Click("FAQ");
    EXPECT_FALSE(Shown("Answer"));
    Click("Question1");
    // The pointer is used again after the second click: the row is switched in place and its arrow
    // turned over by a y scale of -1.
    engine::SceneObject* arrow = Object("Question1")->FindChild("Arrow");
    EXPECT_TRUE(Object("Answer")->ActiveSelf());
    EXPECT_EQ(arrow->GetTransform().LocalScale(), (engine::Vec3{1, -1, 1}));
    Click("Question1");
    EXPECT_FALSE(Object("Answer")->ActiveSelf());
    EXPECT_EQ(arrow->GetTransform().LocalScale(), (engine::Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace fairo
