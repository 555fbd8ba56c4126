// Turns the window's SDL events into the runtime's input: the left mouse button is the primary
// pointer and the first touch (moving while held drags the touch), typed text goes to the
// focused field, Escape (or a device's back key) is the back key, Enter, Tab, Backspace and
// Ctrl+A act on fields and controls, and the wheel turns at the mouse's place. Window points
// (origin top left) become screen pixels (origin bottom left). The arrow keys stand in for a
// phone's tilt: held, they tip the device's acceleration away from the engine's resting value,
// sideways in x and forward or back in y.
#pragma once

#include <SDL.h>

#include "engine/core/Math.h"

namespace engine {
class Runtime;
}

namespace fairo {

class SdlInputFeed {
  public:
    explicit SdlInputFeed(engine::Runtime& runtime) : runtime_(runtime) {}

    // Screen pixels per window point (above 1 on high-density displays).
    void SetPixelsPerPoint(float ratio) { pixelsPerPoint_ = ratio; }
    // Feeds one event; events that are not input are left alone.
    void Feed(const SDL_Event& event);

  private:
    engine::Vec2 ToScreen(int x, int y) const;
    // Notes an arrow key going down or up; false for any other key.
    bool FeedArrow(SDL_Keycode code, bool down);

    engine::Runtime& runtime_;
    float pixelsPerPoint_ = 1;
    bool held_ = false;
    engine::Vec3 tilt_;  // the arrows held now, each axis -1, 0 or 1
};

}  // namespace fairo
