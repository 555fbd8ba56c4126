/*
 * Links a tool button to its board by climbing the parents once at start and keeping a weak
 * reference, so a press with no board above, or after it is gone, does nothing.
 */
#include "scribble/DrawingTool.h"

#include "engine/core/SceneObject.h"
#include "scribble/ImageDrawingCanvas.h"

namespace fairo {

engine::Weak<ImageDrawingCanvas> BoardAbove(const engine::SceneObject& object) {
    for (engine::SceneObject* parent = object.Parent(); parent; parent = parent->Parent())
        if (ImageDrawingCanvas* board = parent->GetComponent<ImageDrawingCanvas>())
            return engine::WeakRef(*board);
    return {};
}

void DrawingTool::OnStart() {
    controller = BoardAbove(Object());
}

void DrawingTool::OnToolSelected() {
    if (ImageDrawingCanvas* board = controller.Get())
        board->OnToolChanged(thisTool);
}

}  // namespace fairo
