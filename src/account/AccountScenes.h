// The account subsystem's scenes: "Login" (the sign-in screen), and the hub's "Home" and
// "Start" with stand-ins for booths not built yet.
#pragma once

namespace engine {
class Runtime;
}

namespace fairo {

void RegisterAccountScenes(engine::Runtime& runtime);

}  // namespace fairo
