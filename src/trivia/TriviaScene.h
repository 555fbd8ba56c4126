// The quiz scene "trivia": the question screen with its header, the verdict popup, the results,
// the loading cover and the quit screen above every other panel.
#pragma once

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace fairo {

void BuildTriviaScene(engine::Scene& scene);
void RegisterTriviaScenes(engine::Runtime& runtime);

}  // namespace fairo
