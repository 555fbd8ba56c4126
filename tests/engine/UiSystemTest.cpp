/*
 * Drives widgets through a real Runtime with pointer, key and text input, and checks who gets the
 * click, the focus or the typed text. Input is fed first and takes effect in the Step that
 * follows, after which the tests read listener counters, widget state or the UiSystem service.
 * Widgets are placed in pixels from the bottom left, and of two that overlap the later created one
 * lies in front. The last tests check layout and camera arithmetic, where the expected numbers
 * follow from a 540 by 960 screen.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "support/TempDir.h"

namespace engine {
namespace {

class UiSystemTest : public test::UiFixture {
  protected:
    // Gives the press and the release a step each. The method hides the enum's name, so the
    // parameter type is written engine::Key; Key::Tab still works in the tests because lookup
    // before :: skips functions.
    void Key(engine::Key key) {
        rt.GetInput().PressKey(key);
        rt.Step(0.016f);
        rt.GetInput().ReleaseKey(key);
        rt.Step(0.016f);
    }
    // An empty string stands for no focus, as FocusedControl returns null then.
    std::string FocusedName() {
        const SceneObject* focused = rt.GetService<UiSystem>().FocusedControl();
        return focused ? focused->Name() : "";
    }
};

TEST_F(UiSystemTest, ClickReachesFrontmostControlOnlyWhenReleasedOnIt) {
    int back = 0, front = 0;
    Widget("Back", {0, 0, 200, 200}).AddComponent<Button>().AddListener([&] { ++back; });
    Widget("Front", {50, 50, 100, 100}).AddComponent<Button>().AddListener([&] { ++front; });
    // The first tap lies in both buttons and goes to Front alone; the second lies only in Back.
    Tap({100, 100});
    Tap({10, 10});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 1);

    // Pressed on Front but released over Back: neither counts a click, so the sum stays at 2.
    rt.GetInput().PressPointer({100, 100});
    rt.Step(0.016f);
    rt.GetInput().ReleasePointer({10, 10});
    rt.Step(0.016f);
    EXPECT_EQ(front + back, 2);
}

TEST_F(UiSystemTest, PanelOverControlsBlocksThemAndHiddenPanelDoesNot) {
    int clicks = 0;
    Widget("Play", {0, 0, 100, 100}).AddComponent<Button>().AddListener([&] { ++clicks; });
    SceneObject& panel = Widget("Panel", {0, 0, 300, 300});
    // The image has no listener, yet it takes the hit and so shields the button beneath it.
    panel.AddComponent<Image>();
    Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(rt.GetService<UiSystem>().HitAt({50, 50}), &panel);
    panel.SetActive(false);
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiSystemTest, TypingGoesToFocusedFieldAndTabMovesOn) {
    auto& email = Widget("UserName", {0, 500, 300, 50}).AddComponent<TextField>();
    auto& password = Widget("Password", {0, 400, 300, 50}).AddComponent<TextField>();
    password.contentType = ContentType::Password;
    std::string submitted;
    password.AddSubmitListener([&](const std::string& t) { submitted = t; });

    Tap({10, 510});
    rt.GetInput().TypeText("a@b.cd");
    rt.Step(0.016f);
    rt.GetInput().PressKey(Key::Tab);
    rt.Step(0.016f);
    rt.GetInput().ReleaseKey(Key::Tab);
    // The tab character inside typed text is dropped and does not move the focus: the field gets
    // "päss", and one Backspace leaves "päs".
    rt.GetInput().TypeText("pä\tss");
    rt.Step(0.016f);
    rt.GetInput().PressKey(Key::Backspace);
    rt.Step(0.016f);
    rt.GetInput().ReleaseKey(Key::Backspace);
    rt.GetInput().PressKey(Key::Enter);
    rt.Step(0.016f);

    EXPECT_EQ(email.Text(), "a@b.cd");
    EXPECT_EQ(password.Text(), "päs");
    // One star per character, not per byte: "päs" is four bytes in UTF-8 but shows three stars.
    // The submit listener still gets the real text.
    EXPECT_EQ(password.DisplayText(), "***");
    EXPECT_EQ(submitted, "päs");
    EXPECT_TRUE(password.Focused());
    EXPECT_FALSE(email.Focused());
}

TEST_F(UiSystemTest, TabVisitsFieldsThenReachableControlsAndEnterActsOnTheFocusedOne) {
    int clicks = 0;
    Widget("Ok", {0, 0, 100, 50}).AddComponent<Button>().AddListener([&] { ++clicks; });
    auto& remember = Widget("Remember", {0, 100, 50, 50}).AddComponent<Toggle>();
    auto& name = Widget("Name", {0, 300, 300, 50}).AddComponent<TextField>();
    // A press could not reach a control under a panel, so Tab passes it by.
    Widget("Covered", {400, 0, 100, 50}).AddComponent<Button>().AddListener([&] { clicks += 10; });
    Widget("Panel", {390, 0, 200, 200}).AddComponent<Image>();

    // The text field comes first although it was created last, then the button and the toggle in
    // order of creation, and then the round starts again.
    const std::vector<std::string> visits = {"Name", "Ok", "Remember", "Name"};
    for (const std::string& expected : visits) {
        Key(Key::Tab);
        EXPECT_EQ(FocusedName(), expected);
        if (expected == "Ok" || expected == "Remember")
            Key(Key::Enter);
    }
    // Exactly 1 means that Ok was pressed once and Covered never, as that would have added 10.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(remember.IsOn());
    EXPECT_TRUE(name.Focused());

    // A tap elsewhere ends the keyboard's focus.
    Key(Key::Tab);
    Tap({700, 700});
    EXPECT_EQ(FocusedName(), "");
}

TEST_F(UiSystemTest, SelectAllMarksTheTextThatTheNextTypingOrBackspaceReplaces) {
    auto& field = Widget("Name", {0, 300, 300, 50}).AddComponent<TextField>();
    field.SetText("old text");
    Tap({10, 310});
    Key(Key::SelectAll);
    EXPECT_TRUE(field.AllSelected());
    rt.GetInput().TypeText("new");
    rt.Step(0.016f);
    // The first typed character replaces the old text and ends the selection; were it kept, each
    // letter would replace the one before.
    EXPECT_EQ(field.Text(), "new");
    EXPECT_FALSE(field.AllSelected());

    Key(Key::SelectAll);
    Key(Key::Backspace);
    EXPECT_EQ(field.Text(), "");
    Key(Key::SelectAll);  // nothing to select
    EXPECT_FALSE(field.AllSelected());

    // Leaving the field drops the selection: typing after coming back adds to the text.
    field.SetText("keep");
    Key(Key::SelectAll);
    Tap({700, 700});
    Tap({10, 310});
    rt.GetInput().TypeText("!");
    rt.Step(0.016f);
    EXPECT_EQ(field.Text(), "keep!");
}

TEST_F(UiSystemTest, ToggleFlipsAndDisabledButtonIgnoresClicks) {
    auto& toggle = Widget("Remember", {0, 0, 50, 50}).AddComponent<Toggle>();
    auto& button = Widget("Off", {100, 0, 50, 50}).AddComponent<Button>();
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    button.interactable = false;
    Tap({25, 25});
    Tap({125, 25});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(clicks, 0);
    // Only the toggle is counted: a control that is not interactable is left out of Controls.
    EXPECT_EQ(rt.GetService<UiSystem>().Controls().size(), 1u);
}

TEST(TextField, LimitCountsCharactersNotBytes) {
    fairo::testing::TempDir dir;
    Runtime rt({.dataDir = dir.Path(), .echoLog = false});
    auto& field = rt.CurrentScene().CreateObject("f").AddComponent<TextField>();
    field.characterLimit = 3;
    // Each "ä" takes two bytes in UTF-8, so a limit of three bytes would cut the second one in
    // half. Three characters keep six bytes.
    field.SetText("ääää");
    EXPECT_EQ(field.Text(), "äää");
}

TEST(UiRect, LayoutScalesWithScreenAndFollowsParent) {
    fairo::testing::TempDir dir;
    Runtime rt({.dataDir = dir.Path(), .echoLog = false});
    SceneObject& panel = rt.CurrentScene().CreateObject("panel");
    panel.AddComponent<UiRect>().Stretch({0, 0.5f}, {1, 1});
    SceneObject& button = rt.CurrentScene().CreateObject("button", &panel);
    button.AddComponent<UiRect>().Place({0.5f, 0.5f}, {100, 40});
    // The panel fills the upper half, y 480 to 960, with its centre at (270, 720). A 100 by 40
    // button centred there starts at (220, 700).
    EXPECT_EQ(ScreenRectOf(button), (Rect{220, 700, 100, 40}));
    // Doubling the screen doubles the layout scale as well: the centre moves to (540, 1440) and
    // the button grows to 200 by 80.
    rt.GetScreen().SetSize(1080, 1920);
    EXPECT_EQ(ScreenRectOf(button), (Rect{440, 1400, 200, 80}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(Camera, ConvertsBetweenScreenAndWorldThroughItsViewport) {
    fairo::testing::TempDir dir;
    Runtime rt({.dataDir = dir.Path(), .echoLog = false});
    SceneObject& o = rt.CurrentScene().CreateObject("Main Camera");
    o.SetTag("MainCamera");
    auto& camera = o.AddComponent<Camera>();
    // The size is half the visible height in world units: 8 units over 960 pixels make 120 pixels
    // per unit.
    camera.orthographicSize = 4;
    o.GetTransform().SetPosition({10, 20, -10});
    ASSERT_EQ(Camera::Main(rt.CurrentScene()), &camera);

    EXPECT_FLOAT_EQ(camera.HorizontalExtent(), 4 * 540.0f / 960.0f);
    EXPECT_EQ(camera.WorldToScreenPoint({10, 20, 0}), (Vec2{270, 480}));
    // One unit right and four up from the centre: 270 + 120 = 390 and 480 + 4 * 120 = 960, the top
    // edge.
    EXPECT_EQ(camera.WorldToScreenPoint({11, 24, 0}), (Vec2{390, 960}));
    const Vec3 back = camera.ScreenToWorldPoint({390, 960});
    EXPECT_FLOAT_EQ(back.x, 11);
    EXPECT_FLOAT_EQ(back.y, 24);

    // With the right half as viewport, x runs from 270 to 540, so the camera's centre lands at
    // 405.
    camera.viewport = {0.5f, 0, 0.5f, 1};
    EXPECT_EQ(camera.WorldToScreenPoint({10, 20, 0}), (Vec2{405, 480}));
    // A camera on an inactive object is no longer found as the main one, despite its tag.
    o.SetActive(false);
    EXPECT_EQ(Camera::Main(rt.CurrentScene()), nullptr);
}

}  // namespace
}  // namespace engine
