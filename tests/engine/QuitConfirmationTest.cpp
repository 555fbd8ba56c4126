/*
 * Builds quit panels with QuitConfirmation and drives them with simulated taps. Build describes a
 * card holding two controls, TapOn turns a scene path into a press at that control's centre, and
 * Choices counts which bound operation ran. The panel starts inactive, so a test has to activate
 * it before it can find or tap its controls. The parameterised test runs once for each set of
 * names, while the layering test passes its names itself because GetParam has no value in a
 * TEST_F.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/QuitConfirmation.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

using namespace widgets;

// What the two controls of a confirmation reach.
class Choices : public Component {
  public:
    int left = 0;
    int right = 0;
    void Left() { ++left; }
    void Right() { ++right; }
};

struct Names {
    const char* panel;
    const char* card;
    const char* left;
    const char* right;
};

class QuitConfirmationTest : public test::UiFixture, public ::testing::WithParamInterface<Names> {
  protected:
    // The two controls are 170 wide with offsets 200 apart, so 30 units stay free between them and
    // a tap at one centre cannot land on the other.
    SceneObject& Build(const Names& names, Choices& choices) {
        return QuitConfirmation(
            rt.CurrentScene(),
            {.name = names.panel,
             .cardName = names.card,
             .cardSize = {440, 300},
             .texts = {{.place = {.name = "Question", .size = {400, 100}, .offset = {0, 60}},
                        .style = {.text = "Leave?"}}},
             .controls = {{.place = {.name = names.left, .size = {170, 70}, .offset = {-100, -80}},
                           .style = {.caption = "YES"},
                           .onClick = On(choices, &Choices::Left)},
                          {.place = {.name = names.right, .size = {170, 70}, .offset = {100, -80}},
                           .style = {.caption = "NO"},
                           .onClick = On(choices, &Choices::Right)}}});
    }
    // A failed ASSERT leaves this helper but not the test that called it, so the caller's later
    // expectations still run. The path may be a full one from the panel down or a bare object
    // name; the tests use both.
    void TapOn(const std::string& path) {
        SceneObject* control = rt.CurrentScene().Find(path);
        ASSERT_NE(control, nullptr) << path;
        const Rect area = ScreenRectOf(*control);
        Tap({area.x + area.width / 2, area.y + area.height / 2});
    }
    // This refers to a component owned by the scene of the base fixture's runtime, which is built
    // before this member. It must not be read once the Controller object has been destroyed.
    Choices& choices = rt.CurrentScene().CreateObject("Controller").AddComponent<Choices>();
};

TEST_P(QuitConfirmationTest, ControlsCarryTheGivenNamesAndCallTheGivenOperations) {
    const Names names = GetParam();
    SceneObject& panel = Build(names, choices);
    EXPECT_EQ(panel.Name(), names.panel);
    EXPECT_FALSE(panel.ActiveSelf());
    // Find does not reach controls under an inactive panel, so the same lookup succeeds only after
    // SetActive(true).
    EXPECT_EQ(rt.CurrentScene().Find(names.left), nullptr);

    panel.SetActive(true);
    const std::string card = std::string(names.panel) + "/" + names.card + "/";
    TapOn(card + names.left);
    EXPECT_EQ(choices.left, 1);
    EXPECT_EQ(choices.right, 0);
    TapOn(card + names.right);
    EXPECT_EQ(choices.right, 1);

    // Once the controller is gone, a click reaches nothing.
    rt.Destroy(choices.Object());
    // Destruction is carried out during a step, so the controller is still there until this one
    // has run. The counters went with it, which is why nothing is compared after the last tap.
    rt.Step(0.016f);
    TapOn(card + names.left);
}

// The third set gives the left control the name QuitNo and the right one QuitYes, which shows that
// the operation follows the definition and not the name.
INSTANTIATE_TEST_SUITE_P(SceneNames, QuitConfirmationTest,
                         ::testing::Values(Names{"QuitScreen", "Card", "QuitYes", "QuitNo"},
                                           Names{"quitPanel", "Dialog", "Yes", "No"},
                                           Names{"QuitPopUp", "Box", "QuitNo", "QuitYes"}));

TEST_F(QuitConfirmationTest, LiesAboveWidgetsMadeAfterIt) {
    SceneObject& panel = Build({"QuitScreen", "Card", "QuitYes", "QuitNo"}, choices);
    panel.SetActive(true);
    // It is made after the panel and covers the tested point, so by age alone it would be drawn on
    // top and take the press.
    SceneObject& later = Widget("Later", {0, 0, 2000, 2000});
    later.AddComponent<Image>();

    const auto order = rt.GetService<UiSystem>().DrawOrder();
    ASSERT_FALSE(order.empty());
    // The caption of the second control is drawn last of all, so the whole panel, down to its
    // deepest child, comes after the later widget.
    EXPECT_EQ(order.back(), rt.CurrentScene().Find("QuitNo/Text"));
    EXPECT_LT(std::find(order.begin(), order.end(), &later) - order.begin(),
              std::find(order.begin(), order.end(), &panel) - order.begin());

    // The shade takes every press the later panel would have taken, and its controls work.
    EXPECT_EQ(rt.GetService<UiSystem>().HitAt({5, 5}), &panel);
    TapOn("QuitYes");
    EXPECT_EQ(choices.left, 1);

    // Hiding the panel gives the press back to the widget beneath, without any change to that
    // widget.
    panel.SetActive(false);
    EXPECT_EQ(rt.GetService<UiSystem>().HitAt({5, 5}), &later);
}

}  // namespace
}  // namespace engine
