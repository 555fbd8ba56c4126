// An action that runs by itself over time and keeps its own state: started by runAction(),
// paused and resumed, complete once its fraction done reaches 1.
#pragma once

#include "framework/CAction.h"

namespace framework {

class CTimedAction : public CAction {
  public:
    ActionState meState = ActionState::ActionNotRunning;

    void pauseAction() override;
    void resumeAction() override;

  protected:
    // State complete, then the owner's callback and the release.
    void finish();
    // The fraction done after a step of `amount` (seconds, or a fixed step) at `rate`. A zero
    // duration makes the rate infinite; the action is then done at its first step, also in a
    // frame of no time, where the plain product would be NaN.
    static float advanced(float fraction, float amount, float rate);
    bool running() const { return meState == ActionState::ActionRun; }
};

}  // namespace framework
