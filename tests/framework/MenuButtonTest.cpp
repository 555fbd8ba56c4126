// Menu buttons against the pointer: press and release inside, a drag out, disabling, touch
// switched on during a press, and the toggle's two buttons.
#include "SpriteFixture.h"
#include "framework/MenuButtonManager.h"
#include "framework/MenuToggleButton.h"
#include "framework/SpriteData.h"

namespace framework::test {
namespace {

using State = MenuButton::TouchState;

// The images lie apart in the atlas and have different names, so the frame name on a button's
// sprite tells which state is drawn.
class MenuButtonTest : public SpriteFixture {
  protected:
    // 64 x 64 pixel images: buttons of 2 x 2 units.
    MenuButtonTest()
        : atlas(atlasOf({{"up.png", "{{0,0},{64,64}}"},
                         {"down.png", "{{64,0},{64,64}}"},
                         {"off.png", "{{128,0},{64,64}}"},
                         {"over.png", "{{192,0},{64,64}}"},
                         {"on2.png", "{{0,64},{64,64}}"}})) {}

    // Buttons are made through the scene's shared manager, as a menu would make them. With no
    // touch area given, the image's own 2 x 2 units decide what is inside. The callback counts
    // into presses, which belongs to the fixture and so adds up over the buttons of one test.
    MenuButton& button(std::string disabled = "off.png", std::string over = "") {
        MenuButton& b = MenuButtonManager::sharedManager(scene()).createMenuItem(
            {.imageNormal = "up.png",
             .imageSelected = "down.png",
             .imageDisabled = std::move(disabled),
             .imageMouseOver = std::move(over),
             .zOrder = 0,
             .spriteManager = managerHandle(),
             .atlas = engine::WeakRef(atlas),
             .touchAreaSize = {},
             .enabled = true},
            MenuButton::CallBack([this] { ++presses; }));
        frames(2, 1.0f / 60);  // the sprite, then the button, set up
        return b;
    }
    std::string image(const MenuButton& b) {
        return b.Object().GetComponent<SpriteData>()->_SpriteFrameName;
    }
    // A frame runs after the press and another after the release, so the button sees the pointer
    // down before it sees it up.
    void tap(engine::Vec2 at) {
        press(at);
        frame();
        release(at);
        frame();
    }

    SpriteAtlasDataHandler& atlas;
    int presses = 0;
};

// The count stays at 1 after the second press: once the pointer has left, the button goes back to
// normal and the release no longer calls.
TEST_F(MenuButtonTest, ReleasingInsideCallsOnceAndADragOutCallsNothing) {
    MenuButton& b = button();
    EXPECT_EQ(b.getTag(), -1);
    // 64 pixels at 32 to a unit give 2 units each way, so a button at the origin reaches from -1
    // to 1.
    EXPECT_EQ(b.getContentSize(), (engine::Vec2{2, 2}));
    press({0.5f, 0.5f});
    frame();
    EXPECT_EQ(b._touchState, State::ButtonPressed);
    EXPECT_EQ(image(b), "down.png");
    release({0.5f, 0.5f});
    frame();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(b._touchState, State::ButtonNormal);

    press({0.5f, 0.5f});
    frame();
    move({1.0f, 0.5f});  // exactly on the edge: outside
    frame();
    release({1.0f, 0.5f});
    frame();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(b._touchState, State::ButtonNormal);
    EXPECT_EQ(image(b), "up.png");
}

TEST_F(MenuButtonTest, ADisabledButtonIgnoresThePointer) {
    struct Case {
        std::string disabledImage;
        std::string shown;
    };
    // Without an image for the disabled state the button keeps its normal one, but it must refuse
    // the pointer all the same.
    for (const Case& c : {Case{"off.png", "off.png"}, Case{"", "up.png"}}) {
        presses = 0;
        MenuButton& b = button(c.disabledImage);
        // The button is moved before it is tapped, so the touch area has to follow the position.
        b.setPosition({5, 0, 0});
        b.setEnable(false);
        // The image changes inside setEnable, with no frame needed.
        EXPECT_EQ(image(b), c.shown);
        tap({5, 0});
        EXPECT_EQ(presses, 0);
        EXPECT_EQ(b._touchState, State::ButtonDisabled);
        b.setEnable(true);
        EXPECT_EQ(image(b), "up.png");
        tap({5, 0});
        EXPECT_EQ(presses, 1);
        // The next case places its button at the same spot, so this one is removed first or a
        // single tap could reach both.
        MenuButtonManager::sharedManager(scene()).removeChild(b);
        frame();
    }
}

TEST_F(MenuButtonTest, TouchSwitchedOnDuringAPressWaitsForTheNextPress) {
    MenuButton& b = button();
    b.setTouchEnable(false);
    press({0, 0});
    frame();
    b.setTouchEnable(true);
    // Switching touch on takes effect with the next frame, so the getter still answers false here.
    EXPECT_FALSE(b.isTouchEnabled());
    frame();
    EXPECT_TRUE(b.isTouchEnabled());
    // Touch is on by now, but the press began while it was off, so its release must not count. The
    // full tap after it does.
    release({0, 0});
    frame();
    EXPECT_EQ(presses, 0);
    tap({0, 0});
    EXPECT_EQ(presses, 1);
}

// The over image is given here, while the helper leaves it out by default. After a tap the pointer
// still rests on the button, so the image returns to the over one and not to the normal one, until
// the pointer leaves.
TEST_F(MenuButtonTest, TheMouseOverImageShowsWhileThePointerIsOver) {
    MenuButton& b = button("off.png", "over.png");
    move({0.2f, 0.2f});
    frame();
    EXPECT_EQ(b._touchState, State::ButtonMouseOver);
    EXPECT_EQ(image(b), "over.png");
    tap({0.2f, 0.2f});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(image(b), "over.png");
    move({3, 3});
    frame();
    EXPECT_EQ(image(b), "up.png");
}

// An index of 0 at the start ends up as a current index of 1, with the second button on show. The
// first tap then brings the index back to 0.
TEST_F(MenuButtonTest, AToggleStartedAtZeroShowsItsSecondImage) {
    int toggles = 0;
    MenuToggleButton& toggle =
        MenuToggleButton::createToggleButton(scene(),
                                             {.toggleImage1 = "up.png",
                                              .toggleImage2 = "on2.png",
                                              .disabledImage1 = "off.png",
                                              .disabledImage2 = "off.png",
                                              .zOrder = 0,
                                              .spriteManager = managerHandle(),
                                              .atlas = engine::WeakRef(atlas),
                                              .startToggleIndex = 0},
                                             [&toggles] { ++toggles; });
    // The toggle's two buttons need the same two frames of setup as a single one.
    frames(2, 1.0f / 60);
    MenuButton& first = *toggle.toggleButton1.Get();
    MenuButton& second = *toggle.toggleButton2.Get();
    EXPECT_EQ(first.Object().Name(), "ToggleButton_1");
    EXPECT_EQ(second.Object().Parent(), &toggle.Object());
    EXPECT_EQ(toggle.getCurrentToggleIndex(), 1);
    EXPECT_TRUE(second.isVisible());
    EXPECT_FALSE(first.isVisible());
    // Being invisible has to reach the quad itself, since the sprite is drawn by the manager and
    // not by the button.
    EXPECT_TRUE(manager->Hidden(first.Object().GetComponent<SpriteData>()->_Sprite));

    // Both buttons lie at the same place, so the single call counted below shows that the hidden
    // one did not answer the tap.
    tap({0, 0});
    EXPECT_EQ(toggle.getCurrentToggleIndex(), 0);
    EXPECT_EQ(toggles, 1);
    EXPECT_TRUE(first.isVisible());
    EXPECT_FALSE(second.isVisible());
    EXPECT_FLOAT_EQ(toggle.getButtonWidth(), 2);
}

}  // namespace
}  // namespace framework::test
