// Turns the window's SDL events into the runtime's input: the left mouse button is the primary
// pointer and the first touch (moving while held drags the touch), typed text goes to the
// focused field, Escape (or a device's back key) is the back key, and Enter, Tab and Backspace
// act on fields. Window points (origin top left) become screen pixels (origin bottom left).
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

    engine::Runtime& runtime_;
    float pixelsPerPoint_ = 1;
    bool held_ = false;
};

}  // namespace fairo
