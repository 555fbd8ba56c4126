/*
 * Moves between running and paused only from the matching state, so a late pause or resume leaves
 * an unstarted or completed action as it is.
 */
#include "framework/CTimedAction.h"

#include <cmath>

namespace framework {

void CTimedAction::pauseAction() {
    if (meState == ActionState::ActionRun)
        meState = ActionState::ActionPause;
}

void CTimedAction::resumeAction() {
    if (meState == ActionState::ActionPause)
        meState = ActionState::ActionRun;
}

void CTimedAction::finish() {
    meState = ActionState::ActionComplete;
    notifyCompletion();
}

float CTimedAction::advanced(float fraction, float amount, float rate) {
    return std::isinf(rate) ? 1.0f : fraction + amount * rate;
}

}  // namespace framework
