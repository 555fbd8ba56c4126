// The account subsystem's scenes: "Login" (the sign-in screen) and, until the hub is built,
// placeholder "Start" and "Home" scenes.
#pragma once

namespace engine {
class Runtime;
}

namespace fairo {

void RegisterAccountScenes(engine::Runtime& runtime);

}  // namespace fairo
