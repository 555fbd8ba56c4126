/*
 * Swaps one image's texture name to match a tool; the board calls this after a local tool change
 * it accepts, while tools received with strokes leave the icon as it was.
 */
#include "scribble/DrawingCursor.h"

#include "engine/ui/Image.h"

namespace fairo {

void DrawingCursor::ChangeCursor(DrawingTools tool) {
    engine::Image* image = CursorImage.Get();
    if (!image)
        return;
    switch (tool) {
        case DrawingTools::Eraser:
            image->texture = EraserCursor;
            break;
        case DrawingTools::FloodFill:
            image->texture = FillCursor;
            break;
        case DrawingTools::Brush:
            image->texture = PenCursor;
            break;
        case DrawingTools::None:
            image->texture = NoneCursor;
            break;
    }
}

}  // namespace fairo
