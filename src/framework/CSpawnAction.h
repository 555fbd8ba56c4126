// Runs all its children at once and completes when the last of them has completed, in
// whatever order they finish. Its release releases every child, then its own holder.
#pragma once

#include "framework/CContainerAction.h"

namespace framework {

class CSpawnAction : public CContainerAction {
  public:
    int actionCount = 0;  // children not yet completed

    // Clears the children's own release: the spawn releases them.
    static CSpawnAction& create(engine::Scene& scene, const ActionList& actions);
    // Takes ownership of the children's completion; leaves their release alone.
    void actionWithActions(const ActionList& actions);

    // Restarts every child. An empty spawn never completes.
    void runAction() override;

  private:
    void onInternalCallBack(CAction& action);
};

}  // namespace framework
