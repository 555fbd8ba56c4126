// The scene "Flappy" and the obstacle pair it recycles, as scene data: layout, sizes, tuning,
// texts and sounds.
#pragma once

namespace engine {
class Runtime;
class Scene;
class SceneObject;
}  // namespace engine

namespace fairo {

// Adds "Flappy" to the runtime's scene catalogue.
void RegisterVeduRodoScenes(engine::Runtime& runtime);
void BuildFlappy(engine::Scene& scene);
// An obstacle pair: two columns around a gap with its scoring trigger, scrolling left.
engine::SceneObject& MakeColumnPair(engine::Scene& scene);

}  // namespace fairo
