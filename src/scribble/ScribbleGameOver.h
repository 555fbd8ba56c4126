// The match's results screen: the final scores as a ranking, highest first, numbered from 0.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Weak.h"
#include "scribble/ScoreTable.h"

namespace fairo {

class ScribbleGameOver : public engine::Component {
  public:
    // One result line, holding a label.
    engine::Template Template;
    engine::Weak<engine::SceneObject> Container;
    float lineHeight = 56;  // reference pixels

    // Replaces the lines with one per player: "0. name    score", ties in the table's order.
    void Populate(const ScoreTable& scores);
    // The home control: back to the hub.
    void OnClickHomeButton();
};

}  // namespace fairo
