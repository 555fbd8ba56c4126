/*
 * Chains its children through their completion callbacks: actionIndex names the running child, and
 * each callback moves it on and starts the next or completes the sequence.
 */
#include "framework/CSequence.h"

#include "framework/ContainerWiring.h"

namespace framework {

CSequence& CSequence::create(engine::SceneObject& actionObject, const ActionList& actions) {
    CSequence& sequence =
        createAction<CSequence>(actionObject, &CSequence::actionWithActions, actions);
    removeChildrenRelease(actions);
    return sequence;
}

CSequence& CSequence::create(engine::Scene& scene, const ActionList& actions) {
    CSequence& sequence =
        createAction<CSequence>(scene, "CSequence", &CSequence::actionWithActions, actions);
    // The children must outlive their own completion, since the sequence can be run again from the
    // first.
    removeChildrenRelease(actions);
    return sequence;
}

void CSequence::actionWithActions(const ActionList& actions) {
    marrActionsArray = adoptChildren(*this, actions, &CSequence::onInternalCallBack);
    actionCount = static_cast<int>(actions.size());
}

void CSequence::runAction() {
    // Without this, an empty sequence would read a first child that does not exist.
    if (actionCount <= 0)
        return;
    // Reset before the child runs, because a child that completes at once moves the index on from
    // inside that call.
    actionIndex = 0;
    runChild(0);
}

void CSequence::onInternalCallBack(CAction&) {
    ++actionIndex;
    if (actionIndex >= actionCount)
        notifyCompletion();
    else
        runChild(actionIndex);
}

void CSequence::runChild(int index) {
    // A child whose holder was destroyed holds the sequence at that step.
    if (CAction* child = marrActionsArray[static_cast<std::size_t>(index)].Get())
        child->runAction();
}

}  // namespace framework
