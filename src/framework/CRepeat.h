// Runs one action again each time it completes: `_loop` more times, or without end when
// negative, until completeAction() finishes it early.
#pragma once

#include "engine/core/Weak.h"
#include "framework/CAction.h"

namespace framework {

class CRepeat : public CAction {
  public:
    int _loop = 0;  // runs still to come; negative: without end
    engine::Weak<CAction> mTargetAction;

    // Holder given: the repeat releases itself (and the inner action) when it completes.
    static CRepeat& create(engine::SceneObject& actionObject, CAction& pAction, int pLoops);
    static CRepeat& create(engine::Scene& scene, CAction& pAction, int pLoops);
    // The inner action runs pLoops + 1 times.
    void actionWithAction(CAction& pAction, int pLoops);

    void runAction() override;
    void pauseAction() override;
    void resumeAction() override;
    void autoReleaseAfterCompletion(CAction& action) override;

    // Completes now; the inner action is left running.
    void completeAction();

  private:
    void OnInternalCallBack(CAction& action);

    // Set by completeAction(): a later completion of the inner action, still running, must not
    // complete the repeat a second time. Cleared by the next runAction().
    bool mbCompletedEarly = false;
};

}  // namespace framework
