#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

class SliderScrollTest : public test::UiFixture {};

TEST_F(SliderScrollTest, SliderFollowsThePressAndTheDrag) {
    auto& slider = Widget("Volume", {100, 100, 200, 40}).AddComponent<Slider>();
    slider.maxValue = 10;
    int changes = 0;
    slider.AddListener([&](float) { ++changes; });
    Drag({150, 120}, {});
    EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
    Drag({150, 120}, {{250, 500}, {900, 500}});
    EXPECT_FLOAT_EQ(slider.Value(), 10);
    EXPECT_EQ(changes, 3);  // 2.5, 7.5, then the clamped end
    // A press beside it leaves it alone; whole numbers round.
    Drag({50, 120}, {{150, 120}});
    EXPECT_FLOAT_EQ(slider.Value(), 10);
    slider.wholeNumbers = true;
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.Value(), 3);
    slider.interactable = false;
    Drag({300, 120}, {});
    EXPECT_FLOAT_EQ(slider.Value(), 3);
}

TEST_F(SliderScrollTest, ScrollViewScrollsWithinItsContentAndHidesWhatIsOutside) {
    auto& viewObject = Widget("FAQ", {0, 100, 400, 300});
    auto& view = viewObject.AddComponent<ScrollView>();
    // Content three times the view's height, its top at the view's top.
    auto& content = Widget("Content", {0, -600, 400, 900}, &viewObject);
    view.content = content.Handle();
    int clicks = 0;
    Widget("Deep", {0, 0, 400, 100}, &content).AddComponent<Button>().AddListener([&] {
        ++clicks;
    });

    // The deep row lies below the view: no press reaches it there.
    EXPECT_EQ(rt.GetService<UiSystem>().HitAt({200, 50}), nullptr);
    Drag({200, 200}, {{200, 260}, {200, 300}});
    EXPECT_FLOAT_EQ(view.ScrolledPixels(), 100);
    Drag({200, 150}, {{200, 399}, {200, 1500}});
    EXPECT_FLOAT_EQ(view.ScrolledPixels(), 600);  // the content's bottom at the view's bottom
    view.ScrollBy(-5000);
    EXPECT_FLOAT_EQ(view.ScrolledPixels(), 0);
    view.ScrollBy(600);
    // Now the deep row shows at the view's bottom and takes the click.
    rt.GetInput().PressPointer({200, 150});
    rt.Step(0.016f);
    rt.GetInput().ReleasePointer({200, 150});
    rt.Step(0.016f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SliderScrollTest, TheWheelScrollsTheViewUnderTheMouseUnlessAPanelLiesOverIt) {
    auto& viewObject = Widget("List", {0, 100, 400, 300});
    auto& view = viewObject.AddComponent<ScrollView>();
    auto& content = Widget("Content", {0, -600, 400, 900}, &viewObject);
    view.content = content.Handle();
    const float step =
        ScrollView::kWheelStep * UiScale(rt.GetScreen().Width(), rt.GetScreen().Height());
    auto turn = [&](Vec2 at, float steps) {
        rt.GetInput().TurnWheel(at, steps);
        rt.Step(0.016f);
    };

    turn({200, 200}, -2);  // towards the user: further down the list
    EXPECT_FLOAT_EQ(view.ScrolledPixels(), 2 * step);
    turn({200, 200}, 1);
    EXPECT_FLOAT_EQ(view.ScrolledPixels(), step);
    turn({200, 50}, -1);  // beside the view
    EXPECT_FLOAT_EQ(view.ScrolledPixels(), step);
    turn({200, 200}, 50);  // past the top stops there
    EXPECT_FLOAT_EQ(view.ScrolledPixels(), 0);

    Widget("Dialog", {100, 150, 200, 100}).AddComponent<Image>();
    turn({200, 200}, -1);
    EXPECT_FLOAT_EQ(view.ScrolledPixels(), 0);
}

}  // namespace
}  // namespace engine
