// Dollar amounts as the screens show them: the shortest decimal that reads back as the same
// number, so 150 shows as "150" and 12.5 as "12.5".
#pragma once

#include <string>

namespace fairo {

std::string ShortestDecimal(double value);

}  // namespace fairo
