// Runs the app in a resizable desktop window: SDL events feed the runtime's input (the left mouse
// button is the pointer and the first touch, typing goes to the focused field, Escape is the
// back key), the screen size follows the window, and a frame is drawn only when it differs
// from what the window shows: a still screen costs next to nothing, anything moving keeps its
// 60 frames a second. SIGUSR1 logs "Frames drawn: N of M" (drawn, of the frames run). Closing
// the window quits the app as a person quitting would.
#pragma once

#include <set>
#include <string>

#include "app/CommandLine.h"

namespace engine {
class Runtime;
}

namespace fairo {

// Returns the process's exit code: 0 when the app quit, 1 when a script failed.
// A script may neither set nor print the values of `credentialKeys`.
int RunDesktop(engine::Runtime& runtime, const AppOptions& options,
               const std::set<std::string>& credentialKeys);

}  // namespace fairo
