/*
 * Raises the time ratio to a power that depends on the wrapped action's duration.
 */
#include "framework/CEaseCubic.h"

#include <cmath>

namespace framework {

CEaseCubic& CEaseCubic::create(engine::Scene& scene, CAction& pAction, EaseType pEaseType) {
    return createAction<CEaseCubic>(scene, "CEaseCubic", &CEaseCubic::actionWithAction, pAction,
                                    pEaseType);
}

void CEaseCubic::actionWithAction(CAction& pAction, EaseType pEaseType) {
    CEaseAction::actionWithAction(pAction, pEaseType);
    // Taken after the base call, so that it inverts the rate of the action just wrapped: 0.5 gives
    // 2.
    mfReverseRate = 1 / mfRate;
}

float CEaseCubic::curve(float t) const {
    const float r = mfRate;
    switch (meEasetype) {
        case EaseType::EaseIn:
            return std::pow(t, r);
        case EaseType::EaseOut:
            return std::pow(t, mfReverseRate);
        case EaseType::EaseInOut:
            // The halves mirror each other and meet at 0.5. With r = 2, t = 0.25 gives 0.125 and t
            // = 0.75 gives 0.875.
            if (t <= 0.5f)
                return 0.5f * std::pow(2 * t, r);
            return 1 - 0.5f * std::pow(2 - 2 * t, r);
    }
    return mfInnerActionCompletion;
}

}  // namespace framework
