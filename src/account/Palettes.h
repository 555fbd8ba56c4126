// The fair's looks: the sign-in screen's, the hub's and intro's, and the one the booths share
// (the quiz, the leaderboard and the daily rewards), and the video booth's dark cinema.
#pragma once

#include "engine/ui/Palette.h"

namespace fairo {

// Constant colour sets, one per look, that screen builders refer to instead of naming colours
// themselves. A member that a set does not name keeps the default of engine::Palette, so check
// that default before using such a member with that set. The sign-in and hub sets hold the same
// accent as separate values, so changing one does not change the other.
inline constexpr engine::Palette kSignInPalette{
    .background = engine::Color::Rgb(0x1F, 0x4E, 0x5F),
    .surface = engine::Color::Rgb(0xFF, 0xFF, 0xFF),
    .accent = engine::Color::Rgb(0x1F, 0x6F, 0x8B),
    .action = engine::Color::Rgb(0xD9, 0x5D, 0x39),
    .secondary = engine::Color::Rgb(0xDC, 0xEE, 0xF2),
    .link = engine::Color::Rgb(0xF3, 0xF7, 0xF8),
    .field = engine::Color::Rgb(0xF4, 0xF6, 0xF7),
    .ink = engine::Color::Rgb(0x1B, 0x26, 0x2C),
    .onBackground = engine::Color::Rgb(0xCF, 0xE6, 0xEA),
    .highlight = engine::Color::Rgb(0xFF, 0xD1, 0x66),
    .shade = engine::Color::Rgb(0x0B, 0x1A, 0x20, 0xB0),
};

// The start scene draws with this set too, so a change here shows in both the hub and the intro.
inline constexpr engine::Palette kHubPalette{
    .background = engine::Color::Rgb(0xF4, 0xEF, 0xE6),
    .surface = engine::Color::Rgb(0xFF, 0xFF, 0xFF),
    .accent = engine::Color::Rgb(0x1F, 0x6F, 0x8B),
    .action = engine::Color::Rgb(0xD9, 0x6C, 0x2B),
    .ink = engine::Color::Rgb(0x22, 0x2B, 0x33),
    .muted = engine::Color::Rgb(0x5E, 0x6B, 0x75),
    .shade = engine::Color::Rgb(0x10, 0x18, 0x20, 0xB0),
};

// Names no action, muted or onBackground colour. Its shade's fourth value, 176, equals the 0xB0 of
// the sets above.
inline constexpr engine::Palette kBoothPalette{
    .background = engine::Color::Rgb(236, 246, 244),
    .surface = engine::Color::White(),
    .accent = engine::Color::Rgb(0, 135, 135),
    .ink = engine::Color::Rgb(33, 52, 61),
    .highlight = engine::Color::Rgb(240, 170, 40),
    .shade = engine::Color::Rgb(0, 0, 0, 176),
};

// The background is dark, so muted and onBackground are light here, while the hub's muted is a
// dark grey for its light background.
inline constexpr engine::Palette kVideoBoothPalette{
    .background = engine::Color::Rgb(0x14, 0x1B, 0x2D),
    .surface = engine::Color::Rgb(0xF7, 0xF4, 0xEE),
    .accent = engine::Color::Rgb(0x22, 0x2C, 0x44),
    .action = engine::Color::Rgb(0xF4, 0xA2, 0x61),
    .ink = engine::Color::Rgb(0x21, 0x29, 0x3A),
    .muted = engine::Color::Rgb(0xC9, 0xD3, 0xE6),
    .onBackground = engine::Color::White(),
    .shade = engine::Color::Rgb(0, 0, 0, 170),
};

}  // namespace fairo
