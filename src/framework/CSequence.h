// Runs its children one after the other, each as the one before completes, and completes with
// the last. Its release releases every child, then its own holder.
#pragma once

#include <vector>

#include "engine/core/Weak.h"
#include "framework/CAction.h"

namespace framework {

class CSequence : public CAction {
  public:
    std::vector<engine::Weak<CAction>> marrActionsArray;
    int actionIndex = 0;  // the child now running
    int actionCount = 0;

    // Both creators clear the children's own release: the sequence releases them.
    static CSequence& create(engine::SceneObject& actionObject, const ActionList& actions);
    static CSequence& create(engine::Scene& scene, const ActionList& actions);
    // Takes ownership of the children's completion; leaves their release alone.
    void actionWithActions(const ActionList& actions);

    // Starts again at the first child. An empty sequence never completes.
    void runAction() override;
    // Reach only the child that is running or paused; the others ignore it.
    void pauseAction() override;
    void resumeAction() override;
    void autoReleaseAfterCompletion(CAction& action) override;

  private:
    void onInternalCallBack(CAction& action);
    void runChild(int index);
};

}  // namespace framework
