// Runs all its children at once and completes when the last of them has completed, in
// whatever order they finish. Its release releases every child, then its own holder.
#pragma once

#include <vector>

#include "engine/core/Weak.h"
#include "framework/CAction.h"

namespace framework {

class CSpawnAction : public CAction {
  public:
    std::vector<engine::Weak<CAction>> marrActionsArray;
    int actionCount = 0;  // children not yet completed

    // Clears the children's own release: the spawn releases them.
    static CSpawnAction& create(engine::Scene& scene, const ActionList& actions);
    // Takes ownership of the children's completion; leaves their release alone.
    void actionWithActions(const ActionList& actions);

    // Restarts every child. An empty spawn never completes.
    void runAction() override;
    void pauseAction() override;
    void resumeAction() override;
    void autoReleaseAfterCompletion(CAction& action) override;

  private:
    void onInternalCallBack(CAction& action);
};

}  // namespace framework
