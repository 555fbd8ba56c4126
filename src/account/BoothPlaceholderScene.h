// Stand-ins for booth scenes that are not built yet: the booth's name, a "Back" control and the
// back key, both returning to the hub.
#pragma once

#include <string>

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace fairo {

void BuildBoothPlaceholder(engine::Scene& scene, const std::string& title);
// Registers a stand-in under each booth scene name that has no builder yet.
void RegisterBoothPlaceholders(engine::Runtime& runtime);

}  // namespace fairo
