// The drawing board of the Scribble scene: the sheet, its colours, tools, brush size and clear.
#pragma once

#include "engine/core/Scene.h"

namespace fairo {

class MultiplayerManager;

// Builds the board inside `area` (the board's place in the drawing panel) and hands it to the
// match.
void BuildDrawingBoard(engine::Scene& scene, engine::SceneObject& area, MultiplayerManager& match);

}  // namespace fairo
