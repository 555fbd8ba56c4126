/*
 * Builds the dialog from the outside in: the cover, the card on it, then the texts and buttons on
 * the card, moving the strings, styles and handlers out of the definition.
 */
#include "engine/ui/QuitConfirmation.h"

#include "engine/ui/DrawnOnTop.h"

namespace engine::widgets {

SceneObject& QuitConfirmation(Scene& scene, QuitConfirmationDef def) {
    SceneObject& screen = Cover(scene, std::move(def.name), def.shade);
    screen.AddComponent<DrawnOnTop>();
    SceneObject& card =
        Panel(scene, {.name = std::move(def.cardName), .parent = &screen, .size = def.cardSize},
              {.color = def.cardColor, .cornerRadius = 24});
    for (CardText& text : def.texts) {
        // The card exists only from here on, so a parent already set in the definition is
        // overwritten.
        text.place.parent = &card;
        Text(scene, text.place, std::move(text.style));
    }
    for (CardControl& control : def.controls) {
        control.place.parent = &card;
        MakeButton(scene, control.place, std::move(control.style), std::move(control.onClick));
    }
    screen.SetActive(false);
    return screen;
}

}  // namespace engine::widgets
