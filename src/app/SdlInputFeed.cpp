/*
 * Translates SDL window events into the engine's pointer, key, wheel, text and acceleration input.
 * Feed takes one event at a time and passes it on at once. Between events it remembers whether the
 * left button is down and which way the arrows tip the device, so presses and releases must arrive
 * in their real order.
 */
#include "app/SdlInputFeed.h"

#include <optional>

#include "engine/core/Runtime.h"

namespace fairo {

namespace {

std::optional<engine::Key> KeyOf(const SDL_Keysym& key) {
    // Without Ctrl the letter gives no key here; typed characters arrive as SDL_TEXTINPUT.
    if (key.sym == SDLK_a && (key.mod & KMOD_CTRL) != 0)
        return engine::Key::SelectAll;
    switch (key.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return engine::Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return engine::Key::Enter;
        case SDLK_TAB:
            return engine::Key::Tab;
        case SDLK_BACKSPACE:
            return engine::Key::Backspace;
        default:
            return std::nullopt;
    }
}

// How far a held arrow tips the acceleration, in g.
constexpr float kSideTilt = 0.5f;
constexpr float kForwardTilt = 0.25f;

}  // namespace

// Returns true when the code is an arrow, so that Feed stops there. Each axis is kept apart in
// tilt_, so Right and Up held together add 0.5 to x and 0.25 to y.
bool SdlInputFeed::FeedArrow(SDL_Keycode code, bool down) {
    const float step = down ? 1.0f : 0.0f;
    switch (code) {
        case SDLK_LEFT:
            tilt_.x = -step;
            break;
        case SDLK_RIGHT:
            tilt_.x = step;
            break;
        case SDLK_UP:
            tilt_.y = step;
            break;
        case SDLK_DOWN:
            tilt_.y = -step;
            break;
        default:
            return false;
    }
    // A fresh Input supplies the resting acceleration. Adding to that rather than to the current
    // value keeps repeated key events from piling up.
    const engine::Vec3 rest = engine::Input().Acceleration();
    runtime_.GetInput().SetAcceleration(
        rest + engine::Vec3{tilt_.x * kSideTilt, tilt_.y * kForwardTilt, 0});
    return true;
}

engine::Vec2 SdlInputFeed::ToScreen(int x, int y) const {
    const float height = static_cast<float>(runtime_.GetScreen().Height());
    // SDL counts points down from the top, the screen counts pixels up from the bottom. With a
    // height of 1200 and 2 pixels per point, (100, 50) becomes (200, 1100).
    return {x * pixelsPerPoint_, height - y * pixelsPerPoint_};
}

void SdlInputFeed::Feed(const SDL_Event& event) {
    engine::Input& input = runtime_.GetInput();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                held_ = true;
                input.PressPointer(ToScreen(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // The pointer moves only while held: a touch exists only while pressed.
            if (held_)
                input.MovePointer(ToScreen(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release without a press seen here is dropped, so the engine gets no release for a
            // touch that never began.
            if (event.button.button == SDL_BUTTON_LEFT && held_) {
                held_ = false;
                input.ReleasePointer(ToScreen(event.button.x, event.button.y));
            }
            break;
        case SDL_KEYDOWN:
            if (FeedArrow(event.key.keysym.sym, true))
                break;
            if (const auto key = KeyOf(event.key.keysym)) {
                // A held key repeats as fresh presses, so Backspace keeps deleting.
                if (event.key.repeat)
                    input.ReleaseKey(*key);
                input.PressKey(*key);
            }
            break;
        case SDL_KEYUP:
            if (FeedArrow(event.key.keysym.sym, false))
                break;
            if (const auto key = KeyOf(event.key.keysym))
                input.ReleaseKey(*key);
            break;
        case SDL_MOUSEWHEEL: {
            // SDL reports flipped scrolling with opposite signs; multiplying by -1 turns it back.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.TurnWheel(ToScreen(event.wheel.mouseX, event.wheel.mouseY),
                            flip * event.wheel.preciseY);
            break;
        }
        case SDL_TEXTINPUT:
            input.TypeText(event.text.text);
            break;
        default:
            break;
    }
}

}  // namespace fairo
