#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "ZadorFixture.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Camera3D.h"
#include "engine/ui/GuiText.h"
#include "zador/DetectThrow.h"
#include "zador/PaperBall.h"
#include "zador/SwipeScript.h"
#include "zador/WindManager.h"

namespace fairo {
namespace {

using engine::Vec2;
using testing::kFrame;

// A ball that notes its throw instead of flying.
struct NotedBall : PaperBall {
    // Empty means no throw came, which differs from 0, the force of a flick straight ahead.
    std::optional<float> thrownWith;
    void throwIt(float xForce) override { thrownWith = xForce; }
};

// Builds a scene with a tagged main camera and one ball, then plays finger gestures on it. The
// detector is not added here: the ball creates it when it starts, so frames must run before it can
// be fetched.
class ThrowTest : public ::testing::Test {
  protected:
    ThrowTest() {
        runtime.GetScreen().SetSize(500, 1000);
        engine::SceneObject& eye = scene.CreateObject("Eye");
        eye.SetTag("MainCamera");
        eye.AddComponent<engine::Camera3D>();
        ball = &scene.CreateObject("ball").AddComponent<NotedBall>();
        runtime.Step(kFrame);  // the ball starts and adds its detector
        runtime.Step(kFrame);
        detector = ball->Object().GetComponent<DetectThrow>();
        // The flag is static and outlives the fixture, so a throw in an earlier test would
        // otherwise leave it false here.
        DetectThrow::isThrowEnabled = true;
    }
    // A finger at viewport fractions of the 500 × 1000 view.
    void Press(Vec2 v) {
        // The factors must match the screen size set in the constructor: a fraction of 0.5, 0.1
        // becomes pixel 250, 100.
        runtime.GetInput().PressPointer({v.x * 500, v.y * 1000});
        runtime.Step(kFrame);
    }
    void Release(Vec2 v) {
        runtime.GetInput().ReleasePointer({v.x * 500, v.y * 1000});
        runtime.Step(kFrame);
    }

    // Declared before the scene reference, because members initialise in order and the reference
    // is taken from this runtime.
    engine::Runtime runtime{{.dataDir = ::testing::TempDir(), .echoLog = false}};
    engine::Scene& scene = runtime.CurrentScene();
    NotedBall* ball = nullptr;
    DetectThrow* detector = nullptr;
};

TEST_F(ThrowTest, OnlyAFlickFromTheZoneUpwardsAndFarEnoughThrows) {
    struct Case {
        Vec2 press;
        Vec2 release;
        bool touched;  // the press began on the zone (and played the throw sound)
        // The expected sideways force, or nullopt where no throw may happen.
        std::optional<float> force;
    };
    // The second and fourth rows part two conditions: a rise of 0.09 ending at 0.19 fails for its
    // end point, while one ending at 0.22 gets high enough but rises only 0.07. The two rows with
    // force mirror each other, 0.4 to either side giving 56 and -56.
    const Case cases[] = {
        {{0.3f, 0.1f}, {0.5f, 0.25f}, false, std::nullopt},  // left of the zone
        {{0.5f, 0.1f}, {0.5f, 0.19f}, true, std::nullopt},   // not above the zone
        {{0.5f, 0.1f}, {0.5f, 0.25f}, true, 0.0f},           // straight ahead
        {{0.5f, 0.15f}, {0.5f, 0.22f}, true, std::nullopt},  // 0.07 is no flick
        {{0.5f, 0.1f}, {0.9f, 0.5f}, true, 56.0f},
        {{0.5f, 0.1f}, {0.1f, 0.5f}, true, -56.0f},
        {{0.4f, 0.1f}, {0.5f, 0.5f}, false, std::nullopt},  // on the zone's edge is outside
    };
    for (const Case& c : cases) {
        // All rows share one ball and one static flag, so both are reset; a row that throws leaves
        // the flag false and would block the next.
        ball->thrownWith.reset();
        DetectThrow::isThrowEnabled = true;
        Press(c.press);
        EXPECT_EQ(detector->isBallTouched, c.touched) << c.press.x << ", " << c.press.y;
        Release(c.release);
        EXPECT_FALSE(detector->isBallTouched);
        // Must be an ASSERT, since the force is dereferenced below.
        ASSERT_EQ(ball->thrownWith.has_value(), c.force.has_value())
            << c.press.x << ", " << c.press.y << " to " << c.release.x << ", " << c.release.y;
        if (c.force) {
            EXPECT_NEAR(*ball->thrownWith, *c.force, 1e-3f);
            EXPECT_FALSE(DetectThrow::isThrowEnabled);  // no second throw of the same ball
        }
    }
}

// The second gesture rises by 0.3 yet throws nothing, so a touch left over from the first press
// must not count.
TEST_F(ThrowTest, APressOutsideTheZoneMovesTheBeginButDoesNotTouchTheBall) {
    Press({0.5f, 0.1f});
    Release({0.5f, 0.15f});  // touched, but no flick
    Press({0.3f, 0.6f});
    EXPECT_NEAR(detector->mouseTouchBeginPosition.x, 0.3f, 1e-5f);
    EXPECT_NEAR(detector->mouseTouchBeginPosition.y, 0.6f, 1e-5f);
    EXPECT_FALSE(detector->isBallTouched);
    Release({0.9f, 0.9f});
    EXPECT_FALSE(ball->thrownWith);
}

TEST_F(ThrowTest, ACountedThrowRetiresTheDetectorASecondLater) {
    Press({0.6f, 0.1f});
    Release({0.6f, 0.5f});
    ASSERT_TRUE(ball->thrownWith);
    // The two waits bracket the delay: still enabled after about 0.9 seconds, disabled after about
    // 1.1.
    runtime.RunFor(0.9f);
    EXPECT_TRUE(detector->Enabled());
    runtime.RunFor(0.2f);
    EXPECT_FALSE(detector->Enabled());
}

TEST(WindTest, SpeedsRoundUpToHundredthsAndShowInTheirShortestForm) {
    struct Case {
        float speed;
        float rounded;
        const char* shown;  // the absolute speed after "Wind: "
    };
    for (const Case c :
         {Case{-1.234f, -1.23f, "1.23"}, Case{1.234f, 1.24f, "1.24"}, Case{0.5f, 0.5f, "0.5"},
          Case{1.2f, 1.2f, "1.2"}, Case{-0.999f, -0.99f, "0.99"}}) {
        const float rounded = WindManager::RoundedUp(c.speed);
        EXPECT_FLOAT_EQ(rounded, c.rounded) << c.speed;
        // The sign is dropped only after rounding; taking the absolute value first would turn
        // -1.234 into 1.24 instead of 1.23.
        EXPECT_EQ(WindManager::Shown(std::fabs(rounded)), c.shown) << c.speed;
    }
}

TEST(WindTest, EachPlaceColoursTheWindText) {
    struct Case {
        int place;
        bool known;
        engine::Color colour;
    };
    for (const Case c : {Case{0, true, {0.18666667f, 0.20444444f, 0.21333334f, 1}},
                         Case{1, true, {0.013333334f, 0.5822222f, 1.12f, 1}},
                         Case{2, true, {1.0666667f, 0.28f, 0.035555556f, 1}},
                         Case{3, true, {1, 1, 1, 1}}, Case{4, false, {}}, Case{-1, false, {}}}) {
        // Black matches none of the known colours, so a call that returns true without writing the
        // colour fails.
        engine::Color colour = engine::Color::Black();
        EXPECT_EQ(WindManager::PlaceColour(c.place, colour), c.known) << c.place;
        if (c.known) {
            EXPECT_NEAR(colour.r, c.colour.r, 1e-6f) << c.place;
            EXPECT_NEAR(colour.g, c.colour.g, 1e-6f) << c.place;
            EXPECT_NEAR(colour.b, c.colour.b, 1e-6f) << c.place;
        }
    }
}

TEST(WindTest, ADrawnWindShowsItsSpeedAndTurnsTheArrowToItsSide) {
    engine::Runtime runtime({.dataDir = ::testing::TempDir(), .seed = 5, .echoLog = false});
    engine::Scene& scene = runtime.CurrentScene();
    auto& wind = scene.CreateObject("wind").AddComponent<WindManager>();
    // Equal limits fix the size of the wind and leave only its side to chance, so just two texts
    // are possible.
    wind.windMinSpeed = wind.windMaxSpeed = 1.234f;
    auto& text = scene.CreateObject("WindText").AddComponent<engine::GuiText>();
    engine::SceneObject& arrow = scene.CreateObject("arrow");
    wind.mCurrentSpeedText = engine::WeakRef(text);
    wind.mArrowPointer = engine::WeakRef(arrow);
    bool sawEach[2] = {false, false};
    // The fixed seed makes these draws repeatable, so the check that both sides occur does not
    // vary between runs.
    for (int k = 0; k < 20; ++k) {
        wind.createNewWind();
        const bool towardsPlus = wind.currentWindSpeed > 0;
        sawEach[towardsPlus] = true;
        EXPECT_EQ(text.text, towardsPlus ? "Wind: 1.24" : "Wind: 1.23");
        EXPECT_FLOAT_EQ(arrow.GetTransform().LocalEulerAngles().y, towardsPlus ? 180 : 0);
    }
    EXPECT_TRUE(sawEach[0] && sawEach[1]);  // both sides come up
}

// The wind's size follows the screen's height, but no further than a narrow window's width
// leaves room for its line.
TEST(WindTest, TheWindTextIsSizedByTheScreenAndKeptInsideANarrowOne) {
    const struct {
        int width;
        int height;
        int fontSize;
    } kCases[] = {{540, 960, 37}, {1400, 700, 27}, {400, 900, 27}, {1024, 768, 30}};
    // In the 400 by 900 row the width decides: the window is taller than 768, yet its text is 27
    // rather than more than 30.
    for (const auto& c : kCases) {
        engine::Runtime runtime({.dataDir = ::testing::TempDir(), .echoLog = false});
        runtime.GetScreen().SetSize(c.width, c.height);
        engine::Scene& scene = runtime.CurrentScene();
        auto& wind = scene.CreateObject("wind").AddComponent<WindManager>();
        auto& text = scene.CreateObject("WindText").AddComponent<engine::GuiText>();
        wind.mCurrentSpeedText = engine::WeakRef(text);
        runtime.Step(kFrame);
        EXPECT_EQ(text.fontSize, c.fontSize) << c.width << "x" << c.height;
    }
}

TEST(SwipeTest, ASwipeThrowsTheBodyOnceAgainstItsDirection) {
    engine::Runtime runtime({.dataDir = ::testing::TempDir(), .echoLog = false});
    engine::SceneObject& o = runtime.CurrentScene().CreateObject("paper");
    auto& body = o.AddComponent<engine::Rigidbody2D>(engine::BodyType2D::Kinematic);
    // Without gravity the velocity changes only through throws, which the comparison at the end
    // relies on.
    body.SetGravityScale(0);
    auto& swipe = o.AddComponent<SwipeScript>();
    runtime.Step(kFrame);
    runtime.GetInput().PressPointer({100, 100});
    runtime.RunFor(0.2f);
    runtime.GetInput().ReleasePointer({100, 300});
    runtime.Step(kFrame);
    EXPECT_EQ(body.BodyType(), engine::BodyType2D::Dynamic);
    EXPECT_FALSE(swipe.throwAllowed);
    // The direction is start minus end, 100 - 300 = -200, so the body must be pushed against it to
    // go up.
    EXPECT_NEAR(swipe.direction.y, -200, 1e-3f);
    runtime.RunFor(0.1f);
    EXPECT_GT(body.Velocity().y, 0);  // upwards, the way the finger went
    const Vec2 after = body.Velocity();
    // This swipe runs the opposite way, so a second throw would show as a changed vertical
    // velocity.
    runtime.GetInput().PressPointer({100, 300});
    runtime.Step(kFrame);
    runtime.GetInput().ReleasePointer({100, 100});
    runtime.RunFor(0.1f);
    EXPECT_NEAR(body.Velocity().y, after.y, 1e-3f);  // a second swipe throws nothing
}

}  // namespace
}  // namespace fairo
