/*
 * Checks that the widget builders turn a Place into the right screen rectangle and that a built
 * button passes its own object to its click handler. Widgets are built into the fixture's scene,
 * then measured with ScreenRectOf or tapped.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WidgetBuilders.h"

namespace engine {
namespace {

using namespace widgets;

class WidgetBuildersTest : public test::UiFixture {};

// On the 540 x 960 reference screen, where reference pixels are screen pixels.
TEST_F(WidgetBuildersTest, PlaceLaysOutFromAnAnchorOrHangsFromTheTop) {
    struct Case {
        const char* what;
        Place place;
        Rect expected;
    };
    // An unset anchor means the screen centre, {270, 480}: x = 270 + 10 - 50 = 230 and y = 480 +
    // 20 - 25 = 475. With top set, y is measured down from the upper edge: 960 - 100 - 40 = 820.
    const Case cases[] = {
        {"centre", {.size = {100, 50}, .offset = {10, 20}}, {230, 475, 100, 50}},
        {"corner", {.anchor = {1, 1}, .size = {90, 90}, .offset = {-65, -65}}, {430, 850, 90, 90}},
        {"top edge", {.size = {540, 110}, .top = 0}, {0, 850, 540, 110}},
        {"below the top, off the middle",
         {.size = {100, 40}, .offset = {30, 0}, .top = 100},
         {250, 820, 100, 40}},
    };
    for (const Case& c : cases) {
        Place place = c.place;
        place.name = c.what;
        // Qualified because the fixture has a member called Widget, which would hide the builder.
        const Rect r = ScreenRectOf(widgets::Widget(rt.CurrentScene(), place));
        EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.what;
        EXPECT_FLOAT_EQ(r.width, c.expected.width) << c.what;
        EXPECT_FLOAT_EQ(r.height, c.expected.height) << c.what;
    }
}

TEST_F(WidgetBuildersTest, ButtonHandsItsOwnControlToTheHandlerWhileItLives) {
    SceneObject* clicked = nullptr;
    Button& button = MakeButton(rt.CurrentScene(), {.name = "Play", .size = {200, 80}},
                                {.caption = "Play", .captionName = "Caption"},
                                [&](SceneObject& control) { clicked = &control; });
    SceneObject& control = button.Object();
    EXPECT_EQ(rt.CurrentScene().Find("Play/Caption")->GetComponent<Label>()->text, "Play");
    // The screen centre, where a button with no anchor or offset lies.
    Tap({270, 480});
    EXPECT_EQ(clicked, &control);
}

}  // namespace
}  // namespace engine
