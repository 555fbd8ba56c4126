// The hub's scenes: "Home", the intro "Start" and stand-ins for booths without a scene yet.
#pragma once

namespace engine {
class Runtime;
}

namespace fairo {

void RegisterHubScenes(engine::Runtime& runtime);

}  // namespace fairo
