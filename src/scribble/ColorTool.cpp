/*
 * At its start, finds the board above the button and tints the button's image with the stored
 * colour; a click then passes that colour to the board, or does nothing if the board is gone.
 */
#include "scribble/ColorTool.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "scribble/DrawingTool.h"
#include "scribble/ImageDrawingCanvas.h"

namespace fairo {

void ColorTool::OnStart() {
    controller = BoardAbove(Object());
    if (engine::Image* image = Object().GetComponent<engine::Image>())
        image->color = engine::Color::Rgb(color.r, color.g, color.b);
}

void ColorTool::OnClickColor() {
    if (ImageDrawingCanvas* board = controller.Get())
        board->SetPaintColor(color);
}

}  // namespace fairo
