// How scripts find objects and where a finger would touch them: a widget at the centre of its
// rectangle, a screen-space picture (a framework screen's item) at the centre of its rectangle as
// drawn, any other object at its position seen through the main camera; and what texts show.
#pragma once

#include <optional>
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

// Where the object is on screen, and the part of the screen in which a finger can touch it.
struct ScreenPlace {
    engine::Vec2 point;
    engine::Rect view;     // the window for widgets, the viewport for pictures and world objects
    bool inWorld = false;  // seen through the main camera, so dragging the view can move it
};
// Throws ScriptError when the object is no widget and the scene has no main camera.
ScreenPlace PlaceOf(engine::Runtime& runtime, const engine::SceneObject& object,
                    const std::string& name);
// The place's point, checked to be one a finger can press: inside the view and not covered by
// another object that takes presses. Throws ScriptError saying why not.
engine::Vec2 PressPoint(engine::Runtime& runtime, engine::SceneObject& object,
                        const std::string& name);
std::string FormatPoint(engine::Vec2 p);
// The text the object's active label or screen-space text shows, if it has one.
std::optional<std::string> TextShownBy(const engine::SceneObject& object);

}  // namespace fairo
