/*
 * Drives the main menu as a player would, by taps on named items, the back button and the tilt,
 * and checks what each leaves in the preferences, the scene and the log. Most tests start from
 * OpenMenu, which goes through a running play, so that play has already left its traces in the
 * log. Time moves when a test runs the runtime, and waits for animations are therefore written
 * out. The splash and the loading indicator are checked here too, without the menu.
 */
#include <gtest/gtest.h>

#include "ZadorFixture.h"
#include "engine/media/AudioSource.h"
#include "framework/GUIItem.h"
#include "framework/GUIItemButton.h"
#include "framework/GUIItemsManager.h"
#include "framework/ScreenManager.h"
#include "zador/LoadingScreen.h"
#include "zador/MainMenuItemsManager.h"
#include "zador/MainMenuItemsManagerScroll.h"
#include "zador/SoundManager.h"

namespace fairo {
namespace {

using testing::kFrame;

class MenuTest : public testing::ZadorTest {
  protected:
    // The main menu, from the play's menu button.
    void OpenMenu() {
        Open(ZadorScenes::Game);
        ASSERT_TRUE(PumpUntil([this] { return Hud() != nullptr; }));
        ASSERT_TRUE(TapItem("BackButton"));
        // Both managers have to be settled, the menu's own and that of the place pages, before a
        // test goes on to tap.
        ASSERT_TRUE(PumpUntil([this] {
            auto* menu = MainMenuItemsManager::Instance(runtime);
            auto* pages = MainMenuItemsManagerScroll::Instance(runtime);
            return menu && pages && menu->State() == framework::eGUI_ITEMS_MANAGER_STATE::Settled &&
                   pages->State() == framework::eGUI_ITEMS_MANAGER_STATE::Settled;
        }));
    }
};

TEST_F(MenuTest, ThePlacePagesWaitForThePlayersChoice) {
    OpenMenu();
    // Two seconds without a touch give a page time to start a play by itself, which the checks
    // below rule out.
    runtime.RunFor(2);
    EXPECT_NE(MainMenuItemsManager::Instance(runtime), nullptr);
    EXPECT_EQ(Play(), nullptr);
    // The key has to be absent: 0 is a real place, so reading a number could not tell a choice of
    // the first place from no choice.
    EXPECT_FALSE(Prefs().HasKey(ZadorKeys::CurrentGameMode));
}

TEST_F(MenuTest, AChosenPlaceIsStoredAndPlayed) {
    OpenMenu();
    // Page 3 is the office: drag two pages to the left, then tap its picture.
    for (int page = 1; page <= 2; ++page) {
        // The loop asks for page 2 and then page 3, with a second after each for the pages to
        // move.
        MainMenuItemsManagerScroll::Instance(runtime)->SetPage(page + 1);
        runtime.RunFor(1);
    }
    ASSERT_TRUE(TapItem("ButtonArea_3"));
    // Pages count from 1 and stored places from 0, so ButtonArea_3 stores 2.
    EXPECT_EQ(Prefs().GetInt(ZadorKeys::CurrentGameMode), 2);
    ASSERT_TRUE(PumpUntil([this] { return Ball() != nullptr; }));
    EXPECT_NE(Object("Office"), nullptr);
    EXPECT_EQ(LogCount("loading scene 2GamePlay"), 2);  // the first play, and this one, once
}

TEST_F(MenuTest, ButtonAreaNamesStandForPlaces) {
    struct Case {
        const char* name;
        std::optional<int> place;
    };
    // The place is the number in the name less one. 5 lies past the four places, x is no number
    // and Play has no area prefix, so these give no place at all.
    for (const Case c : {Case{"ButtonArea_1", 0}, Case{"ButtonArea_3", 2}, Case{"ButtonArea_4", 3},
                         Case{"ButtonArea_5", std::nullopt}, Case{"ButtonArea_x", std::nullopt},
                         Case{"Play", std::nullopt}})
        EXPECT_EQ(MainMenuItemsManagerScroll::PlaceOf(c.name), c.place) << c.name;
}

TEST_F(MenuTest, TheMusicSwitchFlipsItsKeyAndTheMusicFollows) {
    OpenMenu();
    engine::AudioSource* music = SoundManager::instance(runtime)->_asBG.Get();
    EXPECT_TRUE(music->IsPlaying());
    ASSERT_TRUE(TapItem("MusicButton"));
    // The stored value runs against the switch: 1 means the music is off and 0 that it plays.
    EXPECT_EQ(Prefs().GetInt(ZadorKeys::MusicStatus), 1);
    EXPECT_FALSE(music->IsPlaying());
    ASSERT_TRUE(TapItem("MusicButton"));
    EXPECT_EQ(Prefs().GetInt(ZadorKeys::MusicStatus), 0);
    EXPECT_TRUE(music->IsPlaying());
    // Two taps leave one line, as the tap that starts the music again does not log it.
    EXPECT_EQ(LogCount("Music Off"), 1);
    ASSERT_TRUE(TapItem("SoundButton"));
    EXPECT_EQ(Prefs().GetInt(ZadorKeys::SoundStatus), 1);
    // The sound switch mutes the source, where the music switch stops it from playing.
    EXPECT_TRUE(SoundManager::instance(runtime)->_asApplause.Get()->Mute());
}

TEST_F(MenuTest, TheModesPopUpFlipsTheModesAndResumesTheMenu) {
    OpenMenu();
    ASSERT_TRUE(TapItem("ModesButton"));
    ASSERT_TRUE(PumpUntil([this] { return Object("CrazyModeButton") != nullptr; }));
    runtime.RunFor(0.5f);
    ASSERT_TRUE(TapItem("CrazyModeButton"));
    EXPECT_EQ(Prefs().GetInt(ZadorKeys::CrazyMode), 1);
    ASSERT_TRUE(TapItem("KidsModeButton"));
    // The second tap undoes the first, so the key ends at 0 again.
    ASSERT_TRUE(TapItem("KidsModeButton"));
    EXPECT_EQ(Prefs().GetInt(ZadorKeys::KidsMode), 0);
    PressBack();
    ASSERT_TRUE(PumpUntil([this] { return Object("CrazyModeButton") == nullptr; }));
    // The pop-up's object goes first; the menu gets a little more time before it must be active.
    runtime.RunFor(0.2f);
    EXPECT_TRUE(MainMenuItemsManager::Instance(runtime)->mbisActive);
    ASSERT_TRUE(TapItem("MusicButton"));  // the menu takes presses again
    EXPECT_EQ(Prefs().GetInt(ZadorKeys::MusicStatus), 1);
}

TEST_F(MenuTest, TheSettingsPanelOpensAndCloses) {
    OpenMenu();
    ASSERT_TRUE(TapItem("OptOutSetting"));
    ASSERT_TRUE(PumpUntil([this] { return Object("SettingClose") != nullptr; }));
    runtime.RunFor(0.3f);
    ASSERT_TRUE(TapItem("SettingClose"));
    ASSERT_TRUE(PumpUntil([this] { return Object("SettingClose") == nullptr; }));
}

TEST_F(MenuTest, TheTitleSwaysWithTheTiltWithinItsLimits) {
    OpenMenu();
    engine::SceneObject* title = Object("BgFront");
    const float restX = title->GetTransform().Position().x;
    runtime.GetInput().SetAcceleration({1, -1, 0});  // tipped to the right
    runtime.RunFor(1);
    // After a second of steady tilt the title has come to its limit, 0.03 to the right of its
    // rest, and stays there.
    EXPECT_NEAR(title->GetTransform().Position().x, restX + 0.03f, 1e-4f);
}

TEST_F(MenuTest, TheSplashLeadsToTheGameAfterThreeSeconds) {
    Open(ZadorScenes::Splash);
    // 2.9 s and then 3.1 s in all close in on the three seconds from both sides.
    runtime.RunFor(2.9f);
    EXPECT_EQ(runtime.CurrentScene().Name(), ZadorScenes::Splash);
    runtime.RunFor(0.2f);
    EXPECT_EQ(runtime.CurrentScene().Name(), ZadorScenes::Game);
    EXPECT_EQ(LogCount("Loading the Game"), 1);
}

TEST(LoadingScreenTest, TheIndicatorFillsAndEmptiesByTurns) {
    engine::Runtime runtime({.dataDir = ::testing::TempDir(), .echoLog = false});
    auto& screen = runtime.CurrentScene().CreateObject("loading").AddComponent<LoadingScreen>();
    runtime.Step(kFrame);
    runtime.RunFor(0.5f);        // 30 frames: down to empty and part way up
    // The sign of value gives the direction, and a negative one fills. An amount strictly between
    // 0 and 1 shows that the indicator is under way and not at a turning point.
    EXPECT_LT(screen.value, 0);  // filling
    EXPECT_GT(screen.fillAmount, 0);
    EXPECT_LT(screen.fillAmount, 1);
}

}  // namespace
}  // namespace fairo
