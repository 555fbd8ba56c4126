// Screen item animations: the aspect adaptation by orientation, the start delay, the fades,
// restarting, the combined animation both ways, and the layout aid's poses and fade flags.
#include <string>

#include "ScreenFixture.h"
#include "engine/ui/GuiText.h"
#include "engine/ui/GuiTexture.h"
#include "framework/GUIEditMode.h"
#include "framework/MenuItemAnim.h"
#include "framework/MenuItemEntryAnim.h"
#include "framework/MenuItemExitAnim.h"

namespace framework::test {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

class MenuItemAnimTest : public ScreenFixture {
  protected:
    // Positions are fractions of the screen with 0.5 in the middle. The pixel rectangle starts at
    // minus half its size, so the picture is centred on that position.
    SceneObject& item(Vec3 at = {0.5f, 0.5f, 0}) {
        SceneObject& o = object("Play");
        o.GetTransform().SetPosition(at);
        o.AddComponent<engine::GuiTexture>().SetPixelRect({-50, -20, 100, 40});
        return o;
    }
    Vec3 position(const SceneObject& o) { return o.GetTransform().Position(); }
    Vec3 scale(const SceneObject& o) { return o.GetTransform().LocalScale(); }
    Color colour(const SceneObject& o) { return o.GetComponent<engine::GuiTexture>()->GetColor(); }
};

TEST_F(MenuItemAnimTest, LayoutIsPulledToTheMiddleOnTheAxisTheOrientationPicks) {
    struct Case {
        int width, height;
        float multiplier;
        Vec3 endPos, expectedEnd;
        Vec2 expectedEndScale;
    };
    // The multiplier compares the screen with a 4:3 layout and is below 1 both ways: 0.5625 /
    // 1.3333 = 0.421875 and 1.3333 / 1.7778 = 0.75. It shrinks the distance from the middle, so y
    // 0.9 becomes 0.5 + 0.4 * 0.421875 = 0.66875, and x 0.1 becomes 0.5 - 0.4 * 0.75 = 0.2.
    const Case cases[] = {
        // Portrait, aspect 0.5625: y values and y scales.
        {1080, 1920, 0.421875f, {0.1f, 0.9f, 0}, {0.1f, 0.66875f, 0}, {1, 0.421875f}},
        // Landscape, aspect 1.7777778: x values and x scales.
        {1920, 1080, 0.75f, {0.1f, 0.9f, 0}, {0.2f, 0.9f, 0}, {0.75f, 1}},
    };
    for (const Case& c : cases) {
        screen(c.width, c.height);
        SceneObject& o = item();
        auto& entry = o.AddComponent<MenuItemEntryAnim>();
        entry._EndPos = c.endPos;
        // With no easing and no delay the item jumps to its end, so two frames are enough to read
        // the final position.
        entry._actionType = EaseActionType::EaseNone;
        entry._InitialStartDelay = 0;

        // The end values are adapted inside this call, so they can be checked before a frame has
        // run. An empty callback is accepted.
        entry.beginAnimationWithCallBack({});
        EXPECT_NEAR(entry.mfResMultiplier, c.multiplier, 1e-6) << c.width;
        EXPECT_NEAR(entry._EndPos.x, c.expectedEnd.x, 1e-6) << c.width;
        EXPECT_NEAR(entry._EndPos.y, c.expectedEnd.y, 1e-6) << c.width;
        EXPECT_NEAR(entry._EndScale.x, c.expectedEndScale.x, 1e-6) << c.width;
        EXPECT_NEAR(entry._EndScale.y, c.expectedEndScale.y, 1e-6) << c.width;
        frames(2);
        EXPECT_NEAR(position(o).x, c.expectedEnd.x, 1e-6) << c.width;
        EXPECT_NEAR(position(o).y, c.expectedEnd.y, 1e-6) << c.width;
        runtime.Destroy(o);
        frames();
    }
}

// The adapted value is written back to _EndPos, so a second start works on the result of the
// first. The end moves from 0.9 to 0.66875 and then to about 0.5712. Set the field again before a
// restart if the layout must stay the same.
TEST_F(MenuItemAnimTest, EachStartAppliesTheFactorAgain) {
    screen(1080, 1920);
    auto& entry = item().AddComponent<MenuItemEntryAnim>();
    entry._EndPos = {0.1f, 0.9f, 0};
    entry.beginAnimationWithCallBack({});
    entry.beginAnimationWithCallBack({});
    EXPECT_NEAR(entry._EndPos.y, 0.5f + 0.16875f * 0.421875f, 1e-6);
}

TEST_F(MenuItemAnimTest, WithoutEasingTheItemJumpsWhenTheDelayEndsAndCallsBackThatFrame) {
    // This screen is 4:3, so the factor is 1 and the positions arrive as written. Most tests below
    // use it for that reason.
    screen(1024, 768);
    SceneObject& o = item({0.5f, 0.5f, 3});
    auto& entry = o.AddComponent<MenuItemEntryAnim>();
    entry._EndPos = {0.25f, 0.75f, 0};
    entry._EndScale = {2, 2};
    entry._actionType = EaseActionType::EaseNone;
    entry._InitialStartDelay = 0.5f;
    long calledInFrame = -1;
    int calls = 0;
    entry.beginAnimationWithCallBack([&](SceneObject& arrived) {
        // The callback is handed the animated item itself, not the helper object that runs the
        // delay.
        EXPECT_EQ(&arrived, &o);
        calledInFrame = runtime.GetClock().FrameCount();
        ++calls;
    });
    const long start = runtime.GetClock().FrameCount();

    frames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(position(o), (Vec3{0.5f, 0.5f, 3}));
    frames(1);  // 4 frames of 1/8 s: 0.5 s after the start
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledInFrame, start + 4);
    // The end position has z 0, but the item keeps its own depth of 3.
    EXPECT_EQ(position(o), (Vec3{0.25f, 0.75f, 3}));
    EXPECT_EQ(scale(o), (Vec3{2, 2, 1}));
    EXPECT_EQ(colour(o), Color::White());
    frames(1);
    // The helper object that counts the delay has to be gone one frame later, or restarts would
    // pile up in the scene.
    EXPECT_TRUE(scene().FindAll("BeginAnim Delay", true).empty());
}

TEST_F(MenuItemAnimTest, EasedEntryFadesInFromTransparentBlackToItsEndState) {
    screen(1024, 768);
    SceneObject& o = item();
    auto& entry = o.AddComponent<MenuItemEntryAnim>();
    entry._StartColor = {0.9f, 0.1f, 0.1f, 1};  // ignored while fading in
    entry._textColor = {1, 1, 0, 1};
    entry._EndPos = {0.5f, 0.9f, 0};
    entry._InitialStartDelay = 0;
    entry._duration = 0.5f;
    bool arrived = false;
    entry.beginAnimationWithCallBack([&](SceneObject&) { arrived = true; });
    EXPECT_TRUE(o.GetComponent<engine::GuiTexture>()->Enabled());

    frames(1);  // the delay ends; the move begins from transparent black
    EXPECT_EQ(colour(o), Color::Clear());
    // The move is run by a child object named after the item, which exists while the animation is
    // under way.
    EXPECT_TRUE(o.FindChild("BeginAnimation Play") != nullptr);
    // Two frames are a quarter of a second, half of the duration, so the item must be strictly
    // between its start and its end.
    frames(2);
    EXPECT_GT(position(o).y, 0.5f);
    EXPECT_LT(position(o).y, 0.9f);
    EXPECT_FALSE(arrived);
    frames(60);
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(position(o).y, 0.9f, 1e-6);
    // The fade ends in _textColor. The _StartColor set above has no part in it.
    EXPECT_EQ(colour(o), (Color{1, 1, 0, 1}));
}

TEST_F(MenuItemAnimTest, FadingExitGoesFromHalfGreyToTransparentBlack) {
    screen(1024, 768);
    SceneObject& o = item();
    auto& exit = o.AddComponent<MenuItemExitAnim>();
    // Both colours are set to white on purpose: a fading exit ignores them and runs from kHalfGrey
    // to transparent black.
    exit._StartColor = Color::White();
    exit._EndColor = Color::White();
    exit._EndPos = {0.5f, 0.1f, 0};
    exit._InitialStartDelay = 0;
    exit._duration = 0.25f;
    int calls = 0;
    exit.beginAnimationWithCallBack([&](SceneObject&) { ++calls; });
    frames(1);
    EXPECT_EQ(colour(o), MenuItemAnimBase::kHalfGrey);
    frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(colour(o), Color::Clear());
}

TEST_F(MenuItemAnimTest, OnlyTheLastStartCallsBack) {
    screen(1024, 768);
    SceneObject& o = item();
    auto& entry = o.AddComponent<MenuItemEntryAnim>();
    entry._actionType = EaseActionType::EaseNone;
    entry._InitialStartDelay = 0.25f;
    int first = 0;
    int second = 0;
    entry.beginAnimationWithCallBack([&](SceneObject&) { ++first; });
    // One frame is 1/8 of a second, so the first delay of 0.25 is still running when the second
    // start replaces it.
    frames(1);
    entry.beginAnimationWithCallBack([&](SceneObject&) { ++second; });
    // Ten frames are 1.25 seconds, long enough for both delays, so a first callback that had
    // survived would have shown up.
    frames(10);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(MenuItemAnimTest, TextItemFadesItsMaterial) {
    screen(1024, 768);
    SceneObject& o = object("Title");
    auto& text = o.AddComponent<engine::GuiText>();
    auto& entry = o.AddComponent<MenuItemEntryAnim>();
    entry._InitialStartDelay = 0;
    entry._duration = 0.25f;
    entry._textColor = {0, 0.5f, 1, 1};
    entry.beginAnimationWithCallBack({});
    frames(40);
    // A text item has no picture to colour, so the fade is read from its material.
    EXPECT_EQ(text.GetMaterial().color, (Color{0, 0.5f, 1, 1}));
}

TEST_F(MenuItemAnimTest, CombinedAnimationEntersAndReturns) {
    screen(1024, 768);
    SceneObject& o = item();
    auto& both = o.AddComponent<MenuItemAnim>();
    // The start lies below the screen's lower edge. The way in goes from here to _EndPos, and the
    // reverse must bring the item back to this value.
    both._StartPos = {0.5f, -0.2f, 0};
    both._EndPos = {0.5f, 0.5f, 0};
    both._InitialStartDelay = 0;
    both._InitialExitDelay = 0;
    both._duration = 0.25f;
    int entered = 0;
    int left = 0;
    // Going back as soon as it is in: the reverse started by the callback keeps running.
    both.beginAnimationWithCallBack([&] {
        ++entered;
        // The reverse starts while the entry is still calling back, so the entry's own finish must
        // not stop or clear it afterwards.
        both.beginReverseAnimationWithCallBack([&] { ++left; });
    });
    frames(60);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);
    EXPECT_NEAR(position(o).y, -0.2f, 1e-6);
    EXPECT_EQ(colour(o), Color::Clear());
}

// The layout aid's tests share the item helper and get a suite name of their own.
class GUIEditModeTest : public MenuItemAnimTest {};

TEST_F(GUIEditModeTest, RecordsAndReplaysPosesOfEachAnimation) {
    screen(1024, 768);
    SceneObject& o = item();
    o.AddComponent<GUIEditMode>();
    auto& entry = o.AddComponent<MenuItemEntryAnim>();
    auto& exit = o.AddComponent<MenuItemExitAnim>();
    auto& layout = *o.GetComponent<GUIEditMode>();
    frames();

    o.GetTransform().SetPosition({0.3f, 0.4f, 0});
    o.GetTransform().SetLocalScale({2, 3, 1});
    // The flag works as a button: setting it asks for one recording, which the next frame makes
    // and then clears the flag. The pose on screen is where an entry ends and an exit starts, so
    // both animations take values from it.
    layout._SaveEndCondition = true;
    frames();
    EXPECT_FALSE(layout._SaveEndCondition);
    EXPECT_EQ(entry._EndPos, (Vec3{0.3f, 0.4f, 0}));
    EXPECT_EQ(entry._EndScale, (Vec2{2, 3}));
    EXPECT_EQ(exit._StartScale, (Vec2{2, 3}));

    o.GetTransform().SetPosition({0.9f, 0.1f, 0});
    o.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    // The other pose goes the opposite way: it is the start of the entry and the end of the exit.
    layout._SaveStartCondition = true;
    frames();
    EXPECT_EQ(entry._StartScale, (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(exit._EndPos, (Vec3{0.9f, 0.1f, 0}));

    layout._ShowEndConditions = true;
    frames();
    // The entry's end pose, then the exit's end scale, which was recorded as the start pose.
    EXPECT_EQ(position(o), (Vec3{0.3f, 0.4f, 0}));
    EXPECT_EQ(scale(o), (Vec3{0.5f, 0.5f, 1}));
}

TEST_F(GUIEditModeTest, FadeConditionKeepsTheAnimationsFlagsConsistent) {
    screen(1024, 768);
    SceneObject& o = item();
    auto& layout = o.AddComponent<GUIEditMode>();
    auto& entry = o.AddComponent<MenuItemEntryAnim>();
    auto& exit = o.AddComponent<MenuItemExitAnim>();
    // The flag is set before the first frame, so the aid works out its condition from the
    // animations as it finds them: an entry that fades in and an exit that does not fade out.
    exit._FadeOut = false;
    frames();
    EXPECT_EQ(layout._fadeCondition, eFadeConditions::FadeInOnly);
    EXPECT_FALSE(entry._VisibleOnStart);

    // From here the direction is reversed, and the chosen condition sets the flags of both
    // animations. An entry without a fade in has to be visible from the start.
    layout._fadeCondition = eFadeConditions::FadeOutOnly;
    frames();
    EXPECT_FALSE(entry._FadeIn);
    EXPECT_TRUE(entry._VisibleOnStart);
    EXPECT_TRUE(exit._FadeOut);
    EXPECT_TRUE(exit._VisibleOnStart);
    EXPECT_EQ(layout._CurFadeCondition, eFadeConditions::FadeOutOnly);
}

TEST_F(GUIEditModeTest, ReferenceRatioReachesAnimationsAddedAfterIt) {
    SceneObject& o = item();
    o.AddComponent<GUIEditMode>()._ReferenceScreenRatio = {16, 9};
    // No frame is run, so the animation must take the ratio from the layout aid as it is added.
    // The aid therefore has to be on the object, with its ratio set, before the animation.
    auto& entry = o.AddComponent<MenuItemEntryAnim>();
    EXPECT_FLOAT_EQ(entry.mfDefaultResolution, 16.0f / 9.0f);
}

}  // namespace
}  // namespace framework::test
