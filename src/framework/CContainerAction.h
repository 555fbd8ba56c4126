// What the sequence and the spawn share: their children in order, held weakly, whose
// completion they take over. Pause and resume reach every child; only a child that is running
// or paused reacts. The release releases every child, then the container's own holder.
#pragma once

#include <vector>

#include "engine/core/Weak.h"
#include "framework/CAction.h"

namespace framework {

class CContainerAction : public CAction {
  public:
    std::vector<engine::Weak<CAction>> marrActionsArray;

    void pauseAction() override;
    void resumeAction() override;
    void autoReleaseAfterCompletion(CAction& action) override;
};

}  // namespace framework
