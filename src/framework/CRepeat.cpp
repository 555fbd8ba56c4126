/*
 * Repeats one inner action by listening for its completion: each completion either starts that
 * action again or, once _loop has been counted down to 0, completes the repeat. Pausing and
 * resuming are passed straight on to the inner action.
 */
#include "framework/CRepeat.h"

#include "framework/ContainerWiring.h"

namespace framework {

CRepeat& CRepeat::create(engine::SceneObject& actionObject, CAction& pAction, int pLoops) {
    CRepeat& repeat =
        createAction<CRepeat>(actionObject, &CRepeat::actionWithAction, pAction, pLoops);
    repeat.setAutoRelease();
    // Cleared because the inner action must outlive its completions to be run again; the repeat
    // releases it at the end.
    pAction.removeAutoRelease();
    return repeat;
}

CRepeat& CRepeat::create(engine::Scene& scene, CAction& pAction, int pLoops) {
    CRepeat& repeat =
        createAction<CRepeat>(scene, "CRepeat", &CRepeat::actionWithAction, pAction, pLoops);
    pAction.removeAutoRelease();
    return repeat;
}

void CRepeat::actionWithAction(CAction& pAction, int pLoops) {
    mTargetAction = adoptChildren(*this, {pAction}, &CRepeat::OnInternalCallBack).front();
    _loop = pLoops;
}

void CRepeat::runAction() {
    mbCompletedEarly = false;
    if (CAction* target = mTargetAction.Get())
        target->runAction();
}

void CRepeat::pauseAction() {
    if (CAction* target = mTargetAction.Get())
        target->pauseAction();
}

void CRepeat::resumeAction() {
    if (CAction* target = mTargetAction.Get())
        target->resumeAction();
}

// With pLoops 2, the first two completions take _loop to 1 and 0 and restart the action; the third
// finds 0 and completes the repeat. A negative _loop is not counted down.
void CRepeat::OnInternalCallBack(CAction&) {
    if (mbCompletedEarly)
        return;
    if (_loop == 0) {
        notifyCompletion();
        return;
    }
    if (_loop > 0)
        --_loop;
    // A restart: the inner action takes its start values afresh.
    if (CAction* target = mTargetAction.Get())
        target->runAction();
}

void CRepeat::completeAction() {
    _loop = 0;
    mbCompletedEarly = true;
    notifyCompletion();
}

void CRepeat::autoReleaseAfterCompletion(CAction& action) {
    releaseChildren({mTargetAction});
    CAction::autoReleaseAfterCompletion(action);
}

}  // namespace framework
