#include "app/SdlInputFeed.h"

#include <optional>

#include "engine/core/Runtime.h"

namespace fairo {

namespace {

std::optional<engine::Key> KeyOf(SDL_Keycode code) {
    switch (code) {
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

}  // namespace

engine::Vec2 SdlInputFeed::ToScreen(int x, int y) const {
    const float height = static_cast<float>(runtime_.GetScreen().Height());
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
            if (event.button.button == SDL_BUTTON_LEFT && held_) {
                held_ = false;
                input.ReleasePointer(ToScreen(event.button.x, event.button.y));
            }
            break;
        case SDL_KEYDOWN:
            if (const auto key = KeyOf(event.key.keysym.sym)) {
                // A held key repeats as fresh presses, so Backspace keeps deleting.
                if (event.key.repeat)
                    input.ReleaseKey(*key);
                input.PressKey(*key);
            }
            break;
        case SDL_KEYUP:
            if (const auto key = KeyOf(event.key.keysym.sym))
                input.ReleaseKey(*key);
            break;
        case SDL_TEXTINPUT:
            input.TypeText(event.text.text);
            break;
        default:
            break;
    }
}

}  // namespace fairo
