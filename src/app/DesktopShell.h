// Runs the app in a resizable desktop window: SDL events feed the runtime's input (the left mouse
// button is the pointer and the first touch, typing goes to the focused field, Escape is the
// back key), the screen size follows the window, and every frame is drawn. Closing the window
// quits the app as a person quitting would.
#pragma once

#include "app/CommandLine.h"

namespace engine {
class Runtime;
}

namespace fairo {

// Returns the process's exit code: 0 when the app quit, 1 when a script failed.
int RunDesktop(engine::Runtime& runtime, const AppOptions& options);

}  // namespace fairo
