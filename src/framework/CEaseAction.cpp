/*
 * Keeps the clock of an eased action and feeds its curve to the inner action.
 */
#include "framework/CEaseAction.h"

namespace framework {

void CEaseAction::actionWithAction(CAction& pAction, EaseType pEaseType) {
    wrap(pAction);
    meEasetype = pEaseType;
}

void CEaseAction::OnUpdate() {
    if (!running())
        return;
    mfTime += frameTime();
    mfTimeRatio = mfTime / _duration;
    // The completing step ends here, without using the curve.
    if (advanceOrFinish())
        return;
    handOver(curve(mfTimeRatio));
}

}  // namespace framework
