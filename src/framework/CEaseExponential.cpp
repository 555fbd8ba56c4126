/*
 * Builds the exponential wrapper, on a given holder or a new one, and computes its curve from the
 * time ratio.
 */
#include "framework/CEaseExponential.h"

#include <cmath>

namespace framework {

CEaseExponential& CEaseExponential::create(engine::SceneObject& actionObject, CAction& pAction,
                                           EaseType pEaseType) {
    CEaseExponential& ease = createAction<CEaseExponential>(
        actionObject, &CEaseExponential::actionWithAction, pAction, pEaseType);
    ease.setAutoRelease();
    return ease;
}

CEaseExponential& CEaseExponential::create(engine::Scene& scene, CAction& pAction,
                                           EaseType pEaseType) {
    return createAction<CEaseExponential>(scene, "CEaseExponential",
                                          &CEaseExponential::actionWithAction, pAction, pEaseType);
}

float CEaseExponential::curve(float t) const {
    switch (meEasetype) {
        case EaseType::EaseIn:
            // Just above t = 0 the value is slightly negative, since 2^-10 is a little less than
            // 0.001; near t = 1 it approaches 0.999.
            return t == 0 ? 0.0f : std::exp2(10 * (t - 1)) - 0.001f;
        case EaseType::EaseOut:
            // The formula alone would stop at 1 - 2^-10, about 0.999, so t = 1 is answered
            // separately.
            return t == 1 ? 1.0f : 1 - std::exp2(-10 * t);
        case EaseType::EaseInOut: {
            // No special values at the ends: 0 hands over 2^-11.
            const float u = 2 * t;
            if (u <= 1)
                return 0.5f * std::exp2(10 * (u - 1));
            // Continues from the first half's 0.5 at u = 1; t = 0.75 gives u = 1.5 and about
            // 0.984.
            return 0.5f * (2 - std::exp2(-10 * (u - 1)));
        }
    }
    return mfInnerActionCompletion;
}

}  // namespace framework
