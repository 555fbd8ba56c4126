/*
 * Passes pause, resume and release on to the children in the list.
 */
#include "framework/CContainerAction.h"

#include "framework/ContainerWiring.h"

namespace framework {

void CContainerAction::pauseAction() {
    forEachChild(marrActionsArray, [](CAction& child) { child.pauseAction(); });
}

void CContainerAction::resumeAction() {
    forEachChild(marrActionsArray, [](CAction& child) { child.resumeAction(); });
}

void CContainerAction::autoReleaseAfterCompletion(CAction& action) {
    // The children go first, while this container and its list of them still exist.
    releaseChildren(marrActionsArray);
    CAction::autoReleaseAfterCompletion(action);
}

}  // namespace framework
