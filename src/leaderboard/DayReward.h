// One event day's voucher entry: the unit shown before the value, the points a claim of that
// day adds to the lucky-draw counter, and the picture on its tile.
#pragma once

#include <string>

namespace fairo {

struct DayReward {
    std::string unitText;
    int rewardValue = 0;
    std::string picture;  // resource name of a PNG
};

}  // namespace fairo
