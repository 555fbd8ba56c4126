// The colours of the leaderboard's and the voucher screen's layouts, with the engine's widget
// builders they are laid out with.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/WidgetBuilders.h"

namespace fairo::widgets {

using namespace engine::widgets;

inline const engine::Color kTeal = engine::Color::Rgb(0, 135, 135);
inline const engine::Color kPaper = engine::Color::Rgb(236, 246, 244);
inline const engine::Color kInk = engine::Color::Rgb(33, 52, 61);
inline const engine::Color kShade = engine::Color::Rgb(0, 0, 0, 150);
inline const engine::Color kGold = engine::Color::Rgb(240, 170, 40);

}  // namespace fairo::widgets
