// What both screens of the leaderboard booth (the leaderboard and the daily rewards) are framed
// with: the background, the header with the title and the back control, and the quit
// confirmation "Go back to the hub?".
#pragma once

#include "engine/ui/WidgetBuilders.h"

namespace fairo {

// The header's height in reference pixels; the screen's content lies below it.
inline constexpr float kBoardHeaderHeight = 90;

// The screen's background, first of all its widgets; it takes no presses.
void BuildBoardBackground(engine::Scene& scene);
// The header across the top of the window: `title` (its text and size) in the middle,
// `titleWidth` reference pixels wide, and the control "OpenQuitScreen" at the left edge.
void BuildBoardHeader(engine::Scene& scene, engine::widgets::TextStyle title, float titleWidth,
                      engine::widgets::ClickHandler back);
// The hidden "QuitScreen" panel with the controls "QuitYes" and "QuitNo".
engine::SceneObject& BackToHubConfirmation(engine::Scene& scene, engine::widgets::ClickHandler yes,
                                           engine::widgets::ClickHandler no);

}  // namespace fairo
