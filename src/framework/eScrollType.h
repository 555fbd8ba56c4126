// The axes a scrolling screen or dragger follows the pointer along.
#pragma once

namespace framework {

enum class eScrollType : int {
    ScorllNone = 0,
    ScorllVertical = 1,
    ScorllHorizontal = 2,
    ScorllAll = 3,
};

}  // namespace framework
