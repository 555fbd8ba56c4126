// The match scene "Scribble": the board with its overlays (the word choice, the turn's result,
// the wait for players), the roster, the chat and the guess input under a header with the turn's
// word and clock; the results; the loading cover; the quit panel above every other panel.
#pragma once

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace fairo {

void BuildScribbleScene(engine::Scene& scene);
void RegisterScribbleScenes(engine::Runtime& runtime);

}  // namespace fairo
