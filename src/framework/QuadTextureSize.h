// The pixel size of the main texture of an object's quad, when it has a textured one.
#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace framework {

std::optional<engine::Vec2> QuadTextureSize(const engine::SceneObject& object);

}  // namespace framework
