/*
 * Starts its children together and counts their completions down in actionCount; which child
 * completed does not matter, only how many are left.
 */
#include "framework/CSpawnAction.h"

#include "framework/ContainerWiring.h"

namespace framework {

CSpawnAction& CSpawnAction::create(engine::Scene& scene, const ActionList& actions) {
    CSpawnAction& spawn = createAction<CSpawnAction>(scene, "CSpawnAction",
                                                     &CSpawnAction::actionWithActions, actions);
    removeChildrenRelease(actions);
    return spawn;
}

void CSpawnAction::actionWithActions(const ActionList& actions) {
    marrActionsArray = adoptChildren(*this, actions, &CSpawnAction::onInternalCallBack);
    // Replaced by a fresh count at each run, so a spawn can be run again after the count has
    // reached 0.
    actionCount = static_cast<int>(actions.size());
}

void CSpawnAction::runAction() {
    // Counted before any child runs: a child may complete inside its own runAction().
    actionCount = static_cast<int>(marrActionsArray.size());
    forEachChild(marrActionsArray, [](CAction& child) { child.runAction(); });
}

// With three children the count goes 2, 1, 0, and the third callback completes the spawn.
void CSpawnAction::onInternalCallBack(CAction&) {
    --actionCount;
    if (actionCount <= 0)
        notifyCompletion();
}

}  // namespace framework
