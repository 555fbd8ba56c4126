/*
 * Feeds hand-built SDL events to the input feed and checks what the engine's input and a focused
 * text field make of them. Each test builds an event with one of the small helpers, passes it to
 * the feed, steps the runtime by one frame and only then reads the result. The fixture gives every
 * test its own runtime, data folder and 540 by 960 screen, so the expected positions follow from
 * that height.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "app/SdlInputFeed.h"
#include "engine/core/Runtime.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "support/TempDir.h"

namespace {

// SDL_Event is a union, so the type decides which member may be filled; for motion the button
// argument is ignored.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Typed(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the buffer, so the zeroed event keeps its terminator;
    // longer text is cut, even inside a UTF-8 character.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
}

class SdlInputFeedTest : public testing::Test {
  protected:
    SdlInputFeedTest() { runtime_.GetScreen().SetSize(540, 960); }
    void Frame() { runtime_.Step(1.0f / 60); }

    // Declared before the runtime, which takes its path: members are built in this order and
    // destroyed in reverse, so the folder outlives the runtime.
    fairo::testing::TempDir dir_;
    engine::Runtime runtime_{{.dataDir = dir_.Path(), .echoLog = false}};
    fairo::SdlInputFeed feed_{runtime_};
    engine::Input& input_ = runtime_.GetInput();
};

TEST_F(SdlInputFeedTest, TheLeftButtonIsThePointerWithTheOriginAtTheBottomLeft) {
    feed_.Feed(Mouse(SDL_MOUSEMOTION, 5, 5));  // not held: no touch
    feed_.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 900, SDL_BUTTON_RIGHT));
    Frame();
    EXPECT_FALSE(input_.PointerHeld());
    EXPECT_EQ(input_.TouchCount(), 0);

    feed_.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 900));
    Frame();
    EXPECT_TRUE(input_.PointerDown());
    // SDL counts y from the top: 960 - 900 = 60.
    EXPECT_EQ(input_.PointerPosition(), (engine::Vec2{100, 60}));
    feed_.Feed(Mouse(SDL_MOUSEMOTION, 130, 880));
    Frame();
    ASSERT_EQ(input_.TouchCount(), 1);
    EXPECT_EQ(input_.Touches()[0].phase, engine::TouchPhase::Moved);
    // The pointer goes from y 60 to 960 - 880 = 80, so moving up in the window gives a positive
    // delta.
    EXPECT_EQ(input_.Touches()[0].deltaPosition, (engine::Vec2{30, 20}));
    feed_.Feed(Mouse(SDL_MOUSEBUTTONUP, 130, 880));
    Frame();
    EXPECT_TRUE(input_.PointerUp());

    // On a high-density display window points are scaled to pixels.
    feed_.SetPixelsPerPoint(2);
    feed_.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 400));
    Frame();
    // Scaling comes before the flip: x is 100 * 2 = 200 and y is 960 - 400 * 2 = 160.
    EXPECT_EQ(input_.PointerPosition(), (engine::Vec2{200, 160}));
}

TEST_F(SdlInputFeedTest, KeysAndTypingReachTheFocusedField) {
    auto& object = runtime_.CurrentScene().CreateObject("Field");
    object.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {300, 60});
    auto& field = object.AddComponent<engine::TextField>();
    runtime_.GetService<engine::UiSystem>().Focus(&field);

    feed_.Feed(Typed("héllo"));
    Frame();
    // A held Backspace repeats: each repeat deletes one more character.
    feed_.Feed(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
    Frame();
    feed_.Feed(Key(SDL_KEYDOWN, SDLK_BACKSPACE, true));
    Frame();
    feed_.Feed(Key(SDL_KEYUP, SDLK_BACKSPACE));
    Frame();
    // Two deletions from five characters; the two-byte "é" stays whole.
    EXPECT_EQ(field.Text(), "hél");

    feed_.Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Frame();
    EXPECT_TRUE(input_.BackKeyDown());
    int submitted = 0;
    field.AddSubmitListener([&](const std::string&) { ++submitted; });
    feed_.Feed(Key(SDL_KEYDOWN, SDLK_KP_ENTER));
    Frame();
    EXPECT_EQ(submitted, 1);
}

TEST_F(SdlInputFeedTest, CtrlASelectsAllAndTheWheelTurnsWhereTheMouseIs) {
    SDL_Event selectAll = Key(SDL_KEYDOWN, SDLK_a);
    selectAll.key.keysym.mod = KMOD_LCTRL;
    feed_.Feed(selectAll);
    Frame();
    EXPECT_TRUE(input_.KeyDown(engine::Key::SelectAll));
    feed_.Feed(Key(SDL_KEYDOWN, SDLK_a));  // a plain "a" is text, not a key of ours
    Frame();
    EXPECT_FALSE(input_.KeyDown(engine::Key::SelectAll));

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = -1.5f;
    wheel.wheel.mouseX = 100;
    wheel.wheel.mouseY = 900;
    feed_.Feed(wheel);
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // natural scrolling reports the other sign
    feed_.Feed(wheel);
    Frame();
    // The two events of this frame add up: -1.5 and, flipped, +1.5 make 0.
    EXPECT_FLOAT_EQ(input_.WheelSteps(), 0);
    EXPECT_EQ(input_.WheelPosition(), (engine::Vec2{100, 60}));
    feed_.Feed(wheel);
    Frame();
    // The event is still flipped, and the steps of the frame before are not carried over.
    EXPECT_FLOAT_EQ(input_.WheelSteps(), 1.5f);
}

TEST_F(SdlInputFeedTest, ArrowKeysTipTheAccelerationWhileHeld) {
    const engine::Vec3 rest = input_.Acceleration();
    feed_.Feed(Key(SDL_KEYDOWN, SDLK_LEFT));
    feed_.Feed(Key(SDL_KEYDOWN, SDLK_UP));
    Frame();
    EXPECT_FLOAT_EQ(input_.Acceleration().x, rest.x - 0.5f);
    EXPECT_FLOAT_EQ(input_.Acceleration().y, rest.y + 0.25f);
    feed_.Feed(Key(SDL_KEYUP, SDLK_LEFT));
    Frame();
    EXPECT_FLOAT_EQ(input_.Acceleration().x, rest.x);
    EXPECT_FLOAT_EQ(input_.Acceleration().y, rest.y + 0.25f);
    feed_.Feed(Key(SDL_KEYUP, SDLK_UP));
    Frame();
    // Exact equality: releasing both keys must leave no rounding remainder.
    EXPECT_TRUE(input_.Acceleration() == rest);
}

}  // namespace
