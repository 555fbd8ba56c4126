/*
 * Computes a sine swing whose size grows or decays by powers of two, with both ends pinned.
 */
#include "framework/CEaseElastic.h"

#include <cmath>

namespace framework {

namespace {
// 2π as a single-precision value.
constexpr float kTwoPi = 6.2831855f;
}  // namespace

CEaseElastic& CEaseElastic::create(engine::Scene& scene, CAction& pAction, EaseType pEaseType) {
    return createAction<CEaseElastic>(scene, "CEaseElastic", &CEaseElastic::actionWithAction,
                                      pAction, pEaseType);
}

void CEaseElastic::actionWithAction(CAction& pAction, EaseType pEaseType) {
    CEaseAction::actionWithAction(pAction, pEaseType);
    // Replaces any period set earlier, so a different one must be assigned after this call.
    _Period = 0.3f;
}

float CEaseElastic::curve(float t) const {
    // The ends are returned exactly because the formulas only come near them: easing in would give
    // about -0.0005 at 0.
    if (t == 0)
        return 0;
    if (t == 1)
        return 1;
    const float p = _Period;
    // A quarter period turns the sine back by 90 degrees, so easing out starts from 1 - 1 = 0.
    const float s = p / 4;
    switch (meEasetype) {
        case EaseType::EaseIn:
            return -std::exp2(10 * (t - 1)) * std::sin((t - 1 - s) * kTwoPi / p);
        case EaseType::EaseOut:
            return std::exp2(-10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
        case EaseType::EaseInOut: {
            // u runs from -1 to 1; both halves give 0.5 at u = 0.
            const float u = 2 * t - 1;
            if (u < 0)
                return -0.5f * std::exp2(10 * u) * std::sin((u - s) * kTwoPi / p);
            return 0.5f * std::exp2(-10 * u) * std::sin((u - s) * kTwoPi / p) + 1;
        }
    }
    return mfInnerActionCompletion;
}

}  // namespace framework
