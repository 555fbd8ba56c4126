// A colour button of the board: pressing it makes its colour the paint colour. It shows its
// colour on its own image.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "scribble/BoardPixels.h"

namespace fairo {

class ImageDrawingCanvas;

class ColorTool : public engine::Component {
  public:
    Rgba color;
    // Found among the button's parents when it starts.
    engine::Weak<ImageDrawingCanvas> controller;

    void OnClickColor();

  protected:
    void OnStart() override;
};

}  // namespace fairo
