// Which end of an eased action is slow, and which easing wrapper a caller picks.
#pragma once

namespace framework {

enum class EaseType : int {
    EaseIn = 0,
    EaseOut = 1,
    EaseInOut = 2,
};

enum class EaseActionType : int {
    EaseNone = 0,
    EaseNormal = 1,
    EaseCubic = 2,
    EaseExponential = 3,
    EaseElastic = 4,
};

}  // namespace framework
