// The "VideoBooth" scene: the catalogue's tiles in three categories, the player with its
// controls, the finished panel, the question panel and the quit screen.
#pragma once

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace fairo {

void BuildVideoBoothScene(engine::Scene& scene);
void RegisterVideoBoothScenes(engine::Runtime& runtime);

}  // namespace fairo
