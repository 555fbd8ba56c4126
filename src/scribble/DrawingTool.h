// A tool button of the board: pressing it selects its tool.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "scribble/DrawingTools.h"

namespace fairo {

class ImageDrawingCanvas;

class DrawingTool : public engine::Component {
  public:
    DrawingTools thisTool = DrawingTools::Brush;
    // Found among the button's parents when it starts.
    engine::Weak<ImageDrawingCanvas> controller;

    void OnToolSelected();

  protected:
    void OnStart() override;
};

// The board among an object's parents, if any.
engine::Weak<ImageDrawingCanvas> BoardAbove(const engine::SceneObject& object);

}  // namespace fairo
