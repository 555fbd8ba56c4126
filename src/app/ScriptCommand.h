// One parsed line of a script: its command with the arguments already read into their types, so
// that the runner never reads text again. docs/script-language.md describes every command.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace fairo {

namespace script {

struct Wait {
    double seconds = 0;
};
struct Frames {
    int count = 0;
};
// tap, press, move and release: one pointer event each, a tap being a press and a release.
struct Pointer {
    enum class Action { Tap, Press, Move, Release };
    Action action = Action::Tap;
    engine::Vec2 point;
};
// click and hold: a click is a hold of no time.
struct Click {
    std::string name;
    double holdSeconds = 0;
};
struct Type {
    std::string text;
};
struct Fill {
    std::string name;
    std::string text;
};
struct KeyPress {
    engine::Key key = engine::Key::Escape;
};
// shot FILE and shot FILE NAME: the whole screen, or the named object's rectangle only.
struct Shot {
    std::filesystem::path file;
    std::string name;
};
struct Where {
    std::string name;
};
struct Print {
    std::string name;
};
struct Controls {};
struct Labels {};
struct SceneName {};
struct Store {
    std::string key;
};
// set and set-text: `set` writes a whole number as an integer, set-text keeps it as text.
struct Set {
    std::string key;
    std::string text;
    std::optional<int> number;
};
// wheel X Y STEPS: the mouse wheel turned there; positive steps away from the user.
struct Wheel {
    engine::Vec2 point;
    float steps = 0;
};
// tilt X Y Z: the device's acceleration from now on, in g.
struct Tilt {
    engine::Vec3 acceleration;
};
// await NAME and await scene NAME.
struct Await {
    std::string name;
    double timeoutSeconds = 10;
    bool scene = false;
};

}  // namespace script

using ScriptArguments =
    std::variant<script::Wait, script::Frames, script::Pointer, script::Click, script::Type,
                 script::Fill, script::KeyPress, script::Shot, script::Print, script::Controls,
                 script::Labels, script::SceneName, script::Store, script::Set, script::Tilt,
                 script::Await, script::Where, script::Wheel>;

struct ScriptCommand {
    int line = 0;
    // The command word that failure messages name; "await scene" is named "await-scene".
    std::string verb;
    ScriptArguments arguments;
};

}  // namespace fairo
