// The dialog that asks before a screen is left: a shade over the whole screen, so that nothing
// beneath takes a press while it is up, holding a card with the question and its controls. It
// lies above every other widget of the scene, whenever it is built, and starts hidden.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/WidgetBuilders.h"

namespace engine::widgets {

// One line of the card; its place is on the card.
struct CardText {
    Place place{};
    TextStyle style{};
};

// One control of the card, named as the screen's controller knows it; its place is on the card.
struct CardControl {
    Place place{};
    ButtonStyle style{};
    ClickHandler onClick{};
};

struct QuitConfirmationDef {
    std::string name{};  // the covering panel, which the screen's controller shows and hides
    Color shade{};
    std::string cardName{};
    Vec2 cardSize{};
    Color cardColor = Color::White();
    std::vector<CardText> texts{};
    std::vector<CardControl> controls{};  // in the order they are made, left to right
};

// Returns the covering panel.
SceneObject& QuitConfirmation(Scene& scene, QuitConfirmationDef def);

}  // namespace engine::widgets
