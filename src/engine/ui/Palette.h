// The colours a game paints its screens with, by role. The engine names the roles; each game
// gives its own values, and a role a game does not use stays unset.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Palette {
    Color background{};    // behind a screen's widgets
    Color surface{};       // cards, dialogs and light controls
    Color accent{};        // headers, headings and the usual control
    Color action{};        // the control that goes ahead: sign in, play, leave
    Color secondary{};     // a quieter control's fill
    Color link{};          // a text-like control's fill
    Color field{};         // text fields' fill
    Color ink{};           // text on surfaces
    Color muted{};         // secondary text
    Color onBackground{};  // text straight on the background
    Color highlight{};     // prizes and notices
    Color shade{};         // the dimmed cover behind a dialog
};

}  // namespace engine
