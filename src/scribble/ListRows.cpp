/*
 * Hangs a full-width row from its parent's top edge, adding a rectangle if it has none: at height
 * 40, index 2 spans 80 to 120 below the top.
 */
#include "scribble/ListRows.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace fairo {

void PlaceRow(engine::SceneObject& row, int index, float height) {
    auto* rect = row.GetComponent<engine::UiRect>();
    if (!rect)
        rect = &row.AddComponent<engine::UiRect>();
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->offsetMax = {0, -height * static_cast<float>(index)};
    rect->offsetMin = {0, -height * static_cast<float>(index + 1)};
}

}  // namespace fairo
