// What the easing wrappers share: one inner action whose timing the wrapper takes over. The
// wrapper counts the time and hands the inner action a fraction through setCompletion every
// frame; the inner action never advances or completes by itself, so its callbacks and release
// never fire and the wrapper's release destroys only the wrapper's holder.
#pragma once

#include "framework/ActionTarget.h"
#include "framework/CTimedAction.h"

namespace framework {

class CWrapperAction : public CTimedAction {
  public:
    ActionTarget<CAction> mTargetAction;
    float mfCompletion = 0;             // the wrapper's fraction done
    float mfInnerActionCompletion = 0;  // the fraction last handed to the inner action
    float mfRate = 1;

    // Without an inner action nothing happens and the wrapper never completes. The inner
    // action is run so that it reads its start values.
    void runAction() override;

  protected:
    // Takes the inner action's timing: its completion notice is ignored from now on, it stops
    // advancing itself, and its present duration becomes the wrapper's.
    void wrap(CAction& pAction);
    // Resets what a member counts besides the fraction done, at each run.
    virtual void restart() {}
    // Adds the frame time to the fraction done; once it reaches 1, leaves the inner action
    // exactly at its end and completes. True when completed.
    bool advanceOrFinish();
    void handOver(float completion);
};

}  // namespace framework
