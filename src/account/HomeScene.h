// The hub scene "Home": the fair map with its seven booths, their popups, the name and points
// labels, the settings, FAQ and quit panels and the sign-out control.
#pragma once

namespace engine {
class Scene;
}

namespace fairo {

void BuildHomeScene(engine::Scene& scene);

}  // namespace fairo
