// Runs the app without a window: a script in real time (frames paced at 60 a second with the
// frame time measured, so replies from a server arrive within a script's waits as they would for
// a person; with --fixed-step each frame counts 1/60 s however long it took), or a fixed number
// of frames of fixed time. Draws only for screenshots; with an audio-out file, mixes what would
// be heard into it.
#pragma once

#include <set>
#include <string>

#include "app/CommandLine.h"

namespace engine {
class Runtime;
}

namespace fairo {

// Returns the process's exit code: 0 when the run ended well, 1 when a script failed. A script
// may neither set nor print the values of `credentialKeys`.
int RunHeadless(engine::Runtime& runtime, const AppOptions& options,
                const std::set<std::string>& credentialKeys);

}  // namespace fairo
