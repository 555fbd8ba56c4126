// Zad Or's engine scenes: the hub's "ZadOr" splash and "DuvorEzav", whose director shows the
// play (with its HUD), the main menu (with the place pages and the pop-ups) and the loading
// scene.
#pragma once

namespace engine {
class Runtime;
}

namespace fairo {

struct ZadorScenes {
    static constexpr const char* Splash = "ZadOr";
    static constexpr const char* Game = "DuvorEzav";
};

// Adds "ZadOr" and "DuvorEzav" to the runtime's scene catalogue, and Zad Or's sounds.
void RegisterZadorScenes(engine::Runtime& runtime);

}  // namespace fairo
