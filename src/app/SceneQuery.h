// How scripts find objects and where a finger would touch them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace fairo {

// Every active object of the current scene whose name, or path of names, is `path`.
std::vector<engine::SceneObject*> FindActive(engine::Runtime& runtime, const std::string& path);
// The one active object for `path`; throws ScriptError when there is none or there are several
// (listing them, so that the script can name one by its path).
engine::SceneObject& FindOne(engine::Runtime& runtime, const std::string& path);
// The screen point at the centre of the object's widget, checked to be a point a finger can
// press there: inside the window and not covered by another object that takes presses. Throws
// ScriptError saying why not.
engine::Vec2 PressPoint(engine::Runtime& runtime, engine::SceneObject& object,
                        const std::string& name);

}  // namespace fairo
