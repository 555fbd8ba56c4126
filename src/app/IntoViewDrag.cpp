#include "app/IntoViewDrag.h"

#include <algorithm>
#include <cmath>

#include "app/SceneQuery.h"
#include "app/ScriptParser.h"
#include "engine/core/Runtime.h"

namespace fairo {

namespace {

// Longer than the longest press that still counts as a tap.
constexpr double kShortestDrag = 0.4;
constexpr int kStallFrames = 90;
constexpr double kGiveUpSeconds = 30;

// The view shrunk by a margin on every side: an object at the very edge is not in view yet.
engine::Rect Inset(const engine::Rect& r, float fraction) {
    const float m = std::min(r.width, r.height) * fraction;
    return {r.x + m, r.y + m, r.width - 2 * m, r.height - 2 * m};
}

}  // namespace

bool IntoViewDrag::Step() {
    engine::Input& input = runtime_.GetInput();
    const double now = runtime_.GetClock().UnscaledTime();
    if (startedAt_ < 0)
        startedAt_ = now;
    const ScreenPlace place = PlaceOf(runtime_, FindOne(runtime_, name_), name_);
    // Widgets are where they are; a world object should come well inside the view.
    const engine::Rect target = place.inWorld ? Inset(place.view, 0.1f) : place.view;
    const bool inView = target.Contains(place.point);

    switch (phase_) {
        case Phase::Lifting:
            phase_ = Phase::Up;
            [[fallthrough]];
        case Phase::Up:
            if (inView)
                return true;
            if (!place.inWorld)
                throw ScriptError("\"" + name_ + "\" lies outside the window, its centre at " +
                                  FormatPoint(place.point));
            finger_ = place.view.Center();
            input.PressPointer(finger_);
            pressedAt_ = now;
            phase_ = Phase::Down;
            if (bestDistance_ == 0)
                bestDistance_ = (place.point - target.Center()).Length();
            return false;
        case Phase::Down:
            break;
    }

    const float distance = (place.point - target.Center()).Length();
    if (distance < bestDistance_ - 0.5f) {
        bestDistance_ = distance;
        framesWithoutProgress_ = 0;
    } else if (++framesWithoutProgress_ > kStallFrames || now - startedAt_ > kGiveUpSeconds) {
        input.ReleasePointer(finger_);
        throw ScriptError("cannot bring \"" + name_ + "\" into view by dragging: it stays at " +
                          FormatPoint(place.point) + ", outside the camera's view");
    }

    const bool longEnough = now - pressedAt_ >= kShortestDrag;
    const engine::Rect reach = Inset(place.view, 0.05f);
    if (inView && longEnough) {
        input.ReleasePointer(finger_);
        phase_ = Phase::Lifting;
        return false;
    }
    if (!inView) {
        // The view follows the finger: moving it from the object towards the centre brings the
        // object along. Small steps near the goal keep it from overshooting.
        const engine::Vec2 towards = target.Center() - place.point;
        const float step = std::clamp(distance / 8, 2.0f, 24.0f);
        const engine::Vec2 next = finger_ + towards * (step / distance);
        if (reach.Contains(next)) {
            finger_ = next;
            input.MovePointer(finger_);
        } else if (longEnough) {
            input.ReleasePointer(finger_);
            phase_ = Phase::Lifting;
        }
    }
    return false;
}

}  // namespace fairo
