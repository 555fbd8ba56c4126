// Rows of a list widget: each row a widget of one height across its parent, the first at the
// top, so that lists whose rows come and go (the roster, the chat, the results) share one
// layout rule.
#pragma once

namespace engine {
class SceneObject;
}

namespace fairo {

// Places `row` as the row at `index` (from 0) of its parent, `height` reference pixels tall.
void PlaceRow(engine::SceneObject& row, int index, float height);

}  // namespace fairo
