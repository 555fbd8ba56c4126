/*
 * Exercises a Runtime with its scenes, clock, log and stored preferences, then Input and Random on
 * their own. The runtime tests register and load scenes, call Step, and read the results
 * afterwards. The input tests need no runtime: events are fed at will, BeginFrame moves some of
 * them into the readable state, and the expectations look at that one frame. Feeding alone
 * therefore changes nothing the tests read until the next BeginFrame.
 */
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/store/Preferences.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using fairo::testing::TempDir;

TEST(Runtime, TwoRuntimesInOneProcessShareNothing) {
    // Separate data folders keep the two preference stores apart on disk, so a value seen through
    // both runtimes could only come from state shared in memory.
    TempDir dirA, dirB;
    Runtime a({.dataDir = dirA.Path(), .echoLog = false});
    Runtime b({.dataDir = dirB.Path(), .echoLog = false});
    a.RegisterScene("Only", [](Scene& s) { s.CreateObject("thing"); });
    a.LoadScene("Only");
    // At half speed the 0.1 s step below adds 0.05 s to a's clock, while b's clock takes the full
    // 0.1 s.
    a.GetClock().SetTimeScale(0.5f);
    a.GetLog().SetCapture(true);
    b.GetLog().SetCapture(true);
    a.GetService<Preferences>().SetInt("k", 1);
    a.Step(0.1f);
    b.Step(0.1f);

    EXPECT_EQ(a.CurrentScene().Name(), "Only");
    // A runtime that has loaded nothing still has a current scene to ask, one with an empty name.
    EXPECT_EQ(b.CurrentScene().Name(), "");
    EXPECT_FALSE(b.HasScene("Only"));
    EXPECT_NEAR(a.GetClock().Time(), 0.05, 1e-6);
    EXPECT_NEAR(b.GetClock().Time(), 0.1, 1e-6);
    EXPECT_TRUE(a.GetLog().Contains("Loaded scene Only"));
    EXPECT_TRUE(b.GetLog().Captured().empty());
    // The key was set only through a; b reads the default of 0.
    EXPECT_EQ(b.GetService<Preferences>().GetInt("k"), 0);
    EXPECT_NE(&a.GetService<Preferences>(), &b.GetService<Preferences>());
}

TEST(Runtime, UnknownSceneIsLoggedAndCurrentSceneStays) {
    TempDir dir;
    Runtime rt({.dataDir = dir.Path(), .echoLog = false});
    rt.GetLog().SetCapture(true);
    rt.RegisterScene("Login", [](Scene& s) { s.CreateObject("x"); });
    rt.LoadScene("Login");
    rt.Step(0.016f);
    rt.LoadScene("Nowhere");
    // The extra step shows that the old scene also survives the frame after the failed load.
    rt.Step(0.016f);
    EXPECT_EQ(rt.CurrentScene().Name(), "Login");
    EXPECT_TRUE(rt.GetLog().Contains("No scene named \"Nowhere\""));
}

TEST(Input, PressAndReleaseInSeparateFramesAndTouchMovement) {
    Input input;
    input.PressPointer({10, 20});
    input.BeginFrame();
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);

    input.MovePointer({15, 28});
    input.BeginFrame();
    EXPECT_FALSE(input.PointerDown());
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Moved);
    // The delta is the new position less the old: {15 - 10, 28 - 20}.
    EXPECT_EQ(input.Touches()[0].deltaPosition, (Vec2{5, 8}));

    input.ReleasePointer({15, 28});
    input.BeginFrame();
    EXPECT_TRUE(input.PointerUp());
    EXPECT_FALSE(input.PointerHeld());
    // An ended touch stays listed for the frame of its release, so a reader can see the Ended
    // phase; the next BeginFrame drops it.
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.PointerUp());
}

TEST(Input, BackKeyHeldAcrossFramesIsDownOnlyInTheFirst) {
    Input input;
    // Escape doubles as the back key. Its down edge lasts one frame, while KeyHeld stays true
    // until the release is taken.
    input.PressKey(Key::Escape);
    input.BeginFrame();
    EXPECT_TRUE(input.BackKeyDown());
    input.BeginFrame();
    EXPECT_FALSE(input.BackKeyDown());
    EXPECT_TRUE(input.KeyHeld(Key::Escape));
    input.ReleaseKey(Key::Escape);
    input.BeginFrame();
    EXPECT_TRUE(input.KeyUp(Key::Escape));
}

// What the frames read after everything was fed at once: no press or release is lost, and a
// press and its release always take separate frames.
TEST(Input, EventsFedTogetherSpreadOverFramesWithoutLosingAnEdge) {
    // The readings expected after one BeginFrame. In a release frame `held` is already false and
    // `up` is true.
    struct Frame {
        bool down, held, up;
    };
    struct Case {
        const char* name;
        std::vector<std::pair<char, Vec2>> fed;  // 'p'ress, 'm'ove, 'r'elease
        std::vector<Frame> frames;
    };
    // Two clicks need four frames for their four edges; the fifth, idle frame shows that the last
    // edge is not repeated. In the drag case the move and the release share the first frame, since
    // a move is no edge.
    const Case cases[] = {
        {"a quick click",
         {{'p', {5, 5}}, {'r', {5, 5}}},
         {{true, true, false}, {false, false, true}}},
        {"two clicks",
         {{'p', {1, 1}}, {'r', {1, 1}}, {'p', {2, 2}}, {'r', {2, 2}}},
         {{true, true, false},
          {false, false, true},
          {true, true, false},
          {false, false, true},
          {false, false, false}}},
        {"a drag's end and a new tap",
         {{'m', {9, 9}}, {'r', {9, 9}}, {'p', {4, 4}}, {'r', {4, 4}}},
         {{false, false, true}, {true, true, false}, {false, false, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input input;
        if (c.fed.front().first == 'm') {  // a drag already under way
            input.PressPointer({0, 0});
            input.BeginFrame();
        }
        // The whole list goes in before the first BeginFrame, so the spreading over frames is the
        // queue's work.
        for (const auto& [kind, at] : c.fed) {
            if (kind == 'p')
                input.PressPointer(at);
            else if (kind == 'm')
                input.MovePointer(at);
            else
                input.ReleasePointer(at);
        }
        for (const Frame& f : c.frames) {
            input.BeginFrame();
            EXPECT_EQ(input.PointerDown(), f.down);
            EXPECT_EQ(input.PointerHeld(), f.held);
            EXPECT_EQ(input.PointerUp(), f.up);
        }
    }

    // The press of a quick tap is where it landed, even after a drag elsewhere.
    Input input;
    input.PressPointer({0, 0});
    input.MovePointer({50, 50});
    input.BeginFrame();
    input.ReleasePointer({50, 50});
    input.PressPointer({200, 300});
    input.ReleasePointer({200, 300});
    // This frame takes the end of the drag; the new press has to wait for the next one, and its
    // own release for the one after.
    input.BeginFrame();
    EXPECT_TRUE(input.PointerUp());
    input.BeginFrame();
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), (Vec2{200, 300}));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
}

TEST(Input, KeysFedTogetherTakeAFrameEachAndTheWheelAddsUpForOneFrame) {
    Input input;
    input.PressKey(Key::Enter);
    input.ReleaseKey(Key::Enter);
    input.PressKey(Key::Tab);
    input.BeginFrame();
    EXPECT_TRUE(input.KeyDown(Key::Enter));
    EXPECT_FALSE(input.KeyDown(Key::Tab));  // waits behind the Enter's release
    // Only events of the same key need separate frames here: Enter's release and Tab's press
    // arrive together.
    input.BeginFrame();
    EXPECT_TRUE(input.KeyUp(Key::Enter));
    EXPECT_TRUE(input.KeyDown(Key::Tab));

    // Turns within a frame add up, 1 + 1.5 = 2.5, and the last turn's position counts. The next
    // frame starts again from 0.
    input.TurnWheel({10, 20}, 1);
    input.TurnWheel({12, 22}, 1.5f);
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.WheelSteps(), 2.5f);
    EXPECT_EQ(input.WheelPosition(), (Vec2{12, 22}));
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.WheelSteps(), 0);
}

TEST(Random, RangesKeepTheirBounds) {
    Random random(42);
    // The integer range leaves out its upper bound, so 2 is the largest value of Range(0, 3); the
    // float range may reach its own. The fixed seed makes the run repeatable.
    bool sawMax = false;
    for (int i = 0; i < 10000; ++i) {
        const int n = random.Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
        const float f = random.Range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        sawMax |= n == 2;
    }
    EXPECT_TRUE(sawMax);
    // An empty range gives its lower bound.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(Random(7).Range(0, 1000000), Random(7).Range(0, 1000000));
}

}  // namespace
}  // namespace engine
