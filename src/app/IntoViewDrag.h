// Brings a scene object into the main camera's view as a finger would, before a script clicks
// it: drags across the screen towards the view's centre, each drag longer than a tap so that it
// selects nothing, lifting and starting again when the finger nears the window's edge, until the
// object lies well inside the view. Fails when dragging stops bringing it closer (the view does
// not follow the finger, or has reached the end of the map).
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Runtime;
}

namespace fairo {

class IntoViewDrag {
  public:
    IntoViewDrag(engine::Runtime& runtime, std::string name)
        : runtime_(runtime), name_(std::move(name)) {}

    // One frame's worth of the drag. True once the object is in view and the finger is up;
    // throws ScriptError when it cannot be brought into view.
    bool Step();

  private:
    enum class Phase { Up, Down, Lifting };

    engine::Runtime& runtime_;
    std::string name_;
    Phase phase_ = Phase::Up;
    engine::Vec2 finger_;
    double pressedAt_ = 0;
    double startedAt_ = -1;
    float bestDistance_ = 0;
    int framesWithoutProgress_ = 0;
};

}  // namespace fairo
