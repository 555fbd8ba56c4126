/*
 * Drives an inner action through a weak reference: wrap() takes its duration, runAction() resets
 * the counters before starting it, and advanceOrFinish() counts the frames.
 */
#include "framework/CWrapperAction.h"

namespace framework {

void CWrapperAction::wrap(CAction& pAction) {
    mTargetAction = engine::WeakRef(pAction);
    pAction.internalAnimationCallBack = {};
    pAction._SelfUpdate = false;
    _duration = pAction._duration;
    // A duration of 0.5 s gives a rate of 2 per second; later changes to the inner duration are
    // not followed.
    mfRate = 1 / _duration;
}

void CWrapperAction::runAction() {
    CAction* inner = mTargetAction.acquire();
    if (!inner)
        return;
    restart();
    mfCompletion = 0;
    mfInnerActionCompletion = 0;
    meState = ActionState::ActionRun;
    inner->runAction();
}

bool CWrapperAction::advanceOrFinish() {
    mfCompletion = advanced(mfCompletion, frameTime(), mfRate);
    if (mfCompletion < 1)
        return false;
    handOver(1);
    finish();
    return true;
}

void CWrapperAction::handOver(float completion) {
    mfInnerActionCompletion = completion;
    if (CAction* inner = mTargetAction.get())
        inner->setCompletion(completion);
}

}  // namespace framework
