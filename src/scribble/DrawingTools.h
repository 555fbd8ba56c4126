// The drawing board's tools, numbered as they travel in the board's remote calls.
#pragma once

namespace fairo {

enum class DrawingTools { None = 0, Eraser = 1, Brush = 2, FloodFill = 3 };

}  // namespace fairo
