// What the scrolling screens share: the pointer as a drag point on their axes, and moving an
// object to a point at 10 world units a second on a holder named "ScrollAnimation".
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Weak.h"
#include "framework/eScrollType.h"

namespace framework {

inline constexpr float kScrollUnitsPerSecond = 10;

// The pointer with the axes that do not scroll set to 0, and the given z.
engine::Vec3 DragPoint(engine::Vec2 pointer, eScrollType type, float z);
// Moves `target` to (to.x, to.y) over `seconds`, then calls `done`; the holder is returned.
engine::SceneObject& AnimateScroll(engine::SceneObject& target, engine::Vec3 to, float seconds,
                                   std::function<void()> done);

}  // namespace framework
