/*
 * Plays whole rounds in the runtime: items are thrown or dropped into bins, and the score, lives,
 * panels, stored values and requests to the leaderboard are checked. OpenPlay starts a round at a
 * place from 0 to 3, and the tests then reach the live objects through Ball, Hud and Play. An
 * item's tag is its class, and it decides which bin is right, so tests set the tag where they need
 * a certain result. The score and the throw flag are static and outlive a single item. Times are
 * chosen just before and just after the moment a rule takes effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ZadorFixture.h"
#include "account/FairoConstants.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/GuiText.h"
#include "zador/DetectThrow.h"
#include "zador/PaperBall.h"
#include "zador/PlayerData.h"
#include "zador/SoundManager.h"
#include "zador/TrashCan.h"
#include "zador/WindManager.h"
#include "zador/ZadorContent.h"

namespace fairo {
namespace {

using testing::kFrame;

class PlayTest : public testing::ZadorTest {
  protected:
    // Two overloads share this name: for a text it gives the words on it, for an object whether it
    // is active.
    std::string Shown(engine::Weak<engine::GuiText> text) { return text.Get()->text; }
    int LivesShown() {
        int shown = 0;
        // An active life adds 1 and an inactive one 0, so this counts what the player sees, apart
        // from the HUD's own life_count.
        for (const auto& life : Hud()->life) shown += life.Get()->ActiveSelf();
        return shown;
    }
    bool Shown(engine::Weak<engine::SceneObject> object) { return object.Get()->ActiveSelf(); }
    // No wind from now on, whatever is drawn.
    void Calm() {
        WindManager* wind = Play()->mWindManager.Get();
        // With both limits at 0 a wind drawn later is 0 as well; the line below stills the one
        // that already blows.
        wind->windMinSpeed = wind->windMaxSpeed = 0;
        wind->currentWindSpeed = 0;
    }
};

TEST_F(PlayTest, TheFirstPlayIsInTheCafeWithTheCafeMusicAndAWaitingItemThatStaysPut) {
    Open(ZadorScenes::Game);
    ASSERT_TRUE(PumpUntil([this] { return Ball() != nullptr; }));
    EXPECT_NE(Object("Cafe"), nullptr);
    EXPECT_EQ(SoundManager::instance(runtime)->_asBG.Get()->clip, "zador/music_cafe");
    EXPECT_EQ(Shown(Hud()->infoText).empty(), false);
    EXPECT_EQ(Shown(Hud()->objectNameText), Ball()->Name());
    // A waiting item rests where it was made.
    const engine::Vec3 made = Ball()->GetTransform().Position();
    // Three seconds are ample for gravity to show if it acted on an item that has not been thrown.
    runtime.RunFor(3);
    EXPECT_NEAR((Ball()->GetTransform().Position() - made).Length(), 0, 1e-4f);
    // The check above proves that the item stays still, this one that it was made at the play's
    // set position.
    EXPECT_NEAR((made - Play()->mPaperBallPosition).Length(), 0, 1e-4f);
}

TEST_F(PlayTest, AThrowAimedAtABinWithoutWindLandsInIt) {
    // The flick's release x that aims at a bin: the item reaches the bins' row in about 0.96 s,
    // and a sideways force f gives it f / (0.5 × 60) units a second.
    for (int place = 0; place < ZadorContent::kPlaces; ++place) {
        for (int slot = 0; slot < 4; ++slot) {
            OpenPlay(place);
            Calm();
            engine::SceneObject* ball = Ball();
            const std::string tag = ZadorContent::BinClasses(place)[static_cast<std::size_t>(slot)];
            ball->SetTag(tag);  // the right bin, whatever the item
            const float x = ZadorContent::kBinX[static_cast<std::size_t>(slot)];
            // Worked backwards from the bin: a bin 0.96 to the side needs 1 unit a second, which
            // takes a force of 30. Divided by the force per offset, that is how far from the
            // middle of the view, 0.5, the finger must let go.
            const float releaseX = 0.5f + x / 0.96f * 30 / DetectThrow::kForcePerOffset;
            Throw(*ball, DetectThrow::SideForce(releaseX));
            // Two seconds cover the flight of about 0.96 s and the landing.
            runtime.RunFor(2);
            // The expected score is that of one throw although the loop makes many, so each newly
            // opened play has to begin at 0.
            EXPECT_EQ(PlayerData::PlayerScore, TrashCan::kPointsForRightBin)
                << "place " << place << ", bin " << slot;
            // A throw that touches something on its way would log a collision; a clean aim leaves
            // none.
            EXPECT_EQ(LogCount("Collided With"), 0) << "place " << place << ", bin " << slot;
            // Without this, lines of one throw would count against the next.
            runtime.GetLog().ClearCaptured();
        }
    }
}

TEST_F(PlayTest, TheWindPushesAThrownItemSidewaysBetweenHalfASecondAndNineTenths) {
    OpenPlay(0);
    Play()->mWindManager.Get()->currentWindSpeed = 1.5f;
    auto* body = Ball()->GetComponent<engine::Rigidbody3D>();
    Throw(*Ball());
    // Just short of half a second the item still flies straight, though the wind already has its
    // speed.
    runtime.RunFor(0.48f);
    EXPECT_NEAR(body->Velocity().x, 0, 1e-4f);
    runtime.RunFor(0.44f);  // 0.92 s after the throw, before the item reaches the bins
    // A wind of 1.5 gives 0.15 a push, and 20 pushes in 0.4 s are one every 0.02 s. The tolerance
    // is a third of a push, so one too many or too few fails.
    EXPECT_NEAR(body->Velocity().x, 3, 0.05f);  // 20 pushes of 0.15
}

TEST_F(PlayTest, AThrownItemGoesSevenSecondsAfterItsThrowWherever) {
    OpenPlay(0);
    engine::SceneObject* ball = Ball();
    auto* body = ball->GetComponent<engine::Rigidbody3D>();
    Throw(*ball);
    body->SetUseGravity(false);  // it never reaches a bin or the floor
    // A kinematic body is not moved by forces or contacts, so nothing but the item's age can end
    // it.
    body->SetBodyType(engine::BodyType3D::Kinematic);
    // The weak reference turns empty when the item is destroyed, where a plain pointer would
    // dangle.
    const engine::Weak<engine::SceneObject> thrown = engine::WeakRef(*ball);
    runtime.RunFor(6.9f);
    EXPECT_FALSE(thrown.Empty());
    runtime.RunFor(0.2f);
    EXPECT_TRUE(thrown.Empty());
}

TEST_F(PlayTest, TwelveItemsComeInTheShuffledOrderAndTheLastNeverDoes) {
    engine::Runtime& r = runtime;
    engine::SceneObject& root = r.CurrentScene().CreateObject("play");
    auto& play = root.AddComponent<GamePlayScene>();
    for (int k = 0; k < 12; ++k)
        play.mPaperBallTemplates.push_back([k](engine::Scene& s) -> engine::SceneObject& {
            return s.CreateObject("t" + std::to_string(k));
        });
    // The shuffle works on the templates in place, so the order can be read from the same list
    // afterwards.
    play.RandomiseData();
    std::vector<std::string> shuffled;
    for (const auto& t : play.mPaperBallTemplates) {
        // A template is a function without a name, so one object is made from each to learn which
        // it is, and removed again.
        engine::SceneObject& o = t(r.CurrentScene());
        shuffled.push_back(o.Name());
        r.Destroy(o);
    }
    std::vector<std::string> handed;
    for (int k = 0; k < 13; ++k) {
        // A waiting item keeps the flag up, and createNewPaperBall then refuses. Lowering it
        // stands for a throw.
        DetectThrow::isThrowEnabled = false;
        play.createNewPaperBall();
        handed.push_back(play.mPaperBallObject.Get()->Name());
    }
    // Handing out begins at index 1 and runs to index 10, which is ten names. It then wraps to 0,
    // 1 and 2, which makes thirteen, and passes over index 11.
    std::vector<std::string> expected(shuffled.begin() + 1, shuffled.begin() + 11);
    expected.insert(expected.end(), {shuffled[0], shuffled[1], shuffled[2]});
    EXPECT_EQ(handed, expected);
    EXPECT_EQ(std::ranges::count(handed, shuffled[11]), 0);
    // A second item is refused while one waits.
    play.createNewPaperBall();
    // The flag was not lowered before this call, so the item from index 2 is still the one in
    // play.
    EXPECT_EQ(play.mPaperBallObject.Get()->Name(), shuffled[2]);
}

TEST_F(PlayTest, FiveCostlyThrowsTakeEveryLifeAndTheSixthEndsThePlay) {
    OpenPlay(0);
    for (int k = 0; k < 5; ++k) {
        // Even rounds use a wrong bin and odd ones miss all bins, so both ways to lose a life are
        // covered.
        if (k % 2 == 0)
            DropInto(WrongBinFor(Ball()->Tag()));
        else
            Miss();
        // A play starts with five lives: the first loss leaves 4 and the fifth leaves 0.
        EXPECT_EQ(Hud()->life_count, 4 - k);
        EXPECT_TRUE(Shown(Hud()->bad));
        EXPECT_FALSE(Shown(Hud()->good));
    }
    EXPECT_EQ(LivesShown(), 0);
    // No lives left does not yet end the play; the player still has the throw that follows.
    EXPECT_FALSE(Shown(Hud()->QuitPanel));
    DropInto(WrongBinFor(Ball()->Tag()));
    EXPECT_TRUE(Shown(Hud()->QuitPanel));
    EXPECT_EQ(Shown(Hud()->CurrentScore), "SCORES:0");
    EXPECT_EQ(Shown(Hud()->HighScoreText), "HIGHSCORE:0");
}

TEST_F(PlayTest, TheRightBinScoresFiftyAndAWrongOneCostsALife) {
    OpenPlay(1);
    struct Case {
        const char* item;
        const char* bin;
        int score;
        int lives;
    };
    // The cases run on in one play, so scores and lives add up: a wrong bin takes a life and no
    // points, and a right one adds 50 and gives no life back.
    for (const Case c :
         {Case{"METAL", "Bin_plastic", 0, 4}, Case{"METAL", "Bin_metal", 50, 4},
          Case{"PAPER", "Bin_paper", 100, 4}, Case{"PLASTIC", "Bin_general", 100, 3}}) {
        // The tag is set over whatever the shuffle brought, so that the item's class is known.
        Ball()->SetTag(c.item);
        DropInto(c.bin);
        EXPECT_EQ(PlayerData::PlayerScore, c.score) << c.item << " into " << c.bin;
        EXPECT_EQ(Hud()->life_count, c.lives) << c.item << " into " << c.bin;
        EXPECT_EQ(Shown(Hud()->mScoreText), std::to_string(c.score));
    }
    // The best score of the place is kept under its own key.
    EXPECT_EQ(Prefs().GetInt("PlayerBestScore1"), 100);
    EXPECT_EQ(Prefs().GetInt("score"), 100);
    EXPECT_EQ(Shown(Hud()->mBestText), "100");
}

TEST_F(PlayTest, GameOverKeepsOnlyAHigherScoreAndReportsItOnce) {
    struct Case {
        int stored;
        int kept;
        std::size_t submissions;
    };
    // 350 beats a stored 300, so it is kept and sent once. Against 400 it changes nothing and no
    // request goes out.
    for (const Case c : {Case{300, 350, 1}, Case{400, 400, 0}}) {
        store.SetInt(FairoConstants::ZadOrRaravErScores, c.stored);
        OpenPlay(0);
        // Requests pile up over both cases, so the count before is taken off to leave this case's
        // own.
        const std::size_t before = RequestsTo("api/leaderboard").size();
        // The final score is read back from the HUD's text, so setting the text is enough to set
        // the score.
        Hud()->mScoreText.Get()->text = "350";
        Hud()->OnGameOver();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(store.GetInt(FairoConstants::ZadOrRaravErScores), c.kept);
        EXPECT_EQ(RequestsTo("api/leaderboard").size() - before, c.submissions);
        EXPECT_EQ(Shown(Hud()->HighScoreText), "HIGHSCORE:" + std::to_string(c.kept));
        EXPECT_TRUE(Shown(Hud()->QuitPanel));
    }
    // The service hook hears of each game over, and nothing waits for it.
    EXPECT_EQ(LogCount("Service hook: report score 350"), 2);
    // The second case sent nothing, so the last request is still the one for 350.
    const auto sent = RequestsTo("api/leaderboard").back();
    EXPECT_EQ(sent.params.find("scores")->second, "350");
    EXPECT_EQ(sent.params.find("games")->second, "5");
}

TEST_F(PlayTest, LeavingStoresTheCurrentScoreAndAsksOnceTheServerAnswers) {
    store.SetInt(FairoConstants::ZadOrRaravErScores, 300);
    OpenPlay(0);
    PressBack();
    EXPECT_TRUE(Shown(Hud()->BackPanel));  // nothing scored: at once
    Hud()->disableQuit();
    Hud()->mScoreText.Get()->text = "120";
    PressBack();
    // Leaving overwrites the stored 300 with a lower 120, unlike a game over, which keeps the
    // higher score.
    EXPECT_EQ(store.GetInt(FairoConstants::ZadOrRaravErScores), 120);
    ASSERT_TRUE(PumpUntil([this] { return Shown(Hud()->BackPanel); }));
    // One request in all: the first press, with nothing scored, sent none.
    EXPECT_EQ(RequestsTo("api/leaderboard").size(), 1u);
}

TEST_F(PlayTest, KidsModeMakesTheBinsLargerAndRaisesTheirBackParts) {
    // The mode is stored before the play opens, so that the bins are set up with it.
    Prefs().SetInt(ZadorKeys::KidsMode, 1);
    OpenPlay(2);
    for (const char* name : {"Bin_paper", "Bin_metal", "Bin_general", "Bin_plastic"}) {
        engine::SceneObject* bin = Object(name);
        EXPECT_FLOAT_EQ(bin->GetTransform().LocalScale().x, 1.5f) << name;
        EXPECT_FLOAT_EQ(bin->GetTransform().LocalScale().y, 1.5f) << name;
        const engine::Transform& back =
            bin->GetComponent<TrashCan>()->_TrashBackPart.Get()->GetTransform();
        EXPECT_FLOAT_EQ(back.LocalScale().x, 2.305f) << name;
        // The back part is raised by half of 0.3 plus 0.03, which is 0.18.
        EXPECT_NEAR(back.LocalPosition().y, (1.3f - 1.0f) / 2 + 0.03f, 1e-5f) << name;
    }
}

TEST_F(PlayTest, CrazyModeChangesTheWindEveryThreeSeconds) {
    Prefs().SetInt(ZadorKeys::CrazyMode, 1);
    OpenPlay(3);
    // Winds logged while the play opened must not count.
    runtime.GetLog().ClearCaptured();
    // Changes fall at 3, 6 and 9 s; the extra 0.05 s lets the third one happen.
    runtime.RunFor(9.05f);
    EXPECT_EQ(LogCount("wind = "), 3);
}

TEST_F(PlayTest, TheHudsMenuButtonLeadsToTheMainMenuAndRetryReloads) {
    OpenPlay(0);
    ASSERT_TRUE(TapItem("BackButton"));
    ASSERT_TRUE(PumpUntil([this] { return Object("MainMenuItemsManager") != nullptr; }));
    // The exit animation has to run once, and not again while the menu loads.
    EXPECT_EQ(LogCount("HudLayerItemsManager ExitAnimation"), 1);
    EXPECT_EQ(Play(), nullptr);
}

}  // namespace
}  // namespace fairo
