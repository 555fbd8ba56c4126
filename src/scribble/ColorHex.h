// A paint colour as the board's calls carry it: six upper-case hexadecimal digits, red, green,
// blue, without alpha.
#pragma once

#include <string>
#include <string_view>

#include "scribble/BoardPixels.h"

namespace fairo {

std::string ColorHex(Rgba color);
// The colour of six hexadecimal digits, always fully opaque; black for any other text.
Rgba ParseColorHex(std::string_view digits);

}  // namespace fairo
