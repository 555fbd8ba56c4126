// Runs its children one after the other, each as the one before completes, and completes with
// the last. Its release releases every child, then its own holder.
#pragma once

#include "framework/CContainerAction.h"

namespace framework {

class CSequence : public CContainerAction {
  public:
    int actionIndex = 0;  // the child now running
    int actionCount = 0;

    // Both creators clear the children's own release: the sequence releases them.
    static CSequence& create(engine::SceneObject& actionObject, const ActionList& actions);
    static CSequence& create(engine::Scene& scene, const ActionList& actions);
    // Takes ownership of the children's completion; leaves their release alone.
    void actionWithActions(const ActionList& actions);

    // Starts again at the first child. An empty sequence never completes.
    void runAction() override;

  private:
    void onInternalCallBack(CAction& action);
    void runChild(int index);
};

}  // namespace framework
