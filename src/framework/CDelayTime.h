// Waits for its duration, then completes: the pause between the steps of a sequence.
#pragma once

#include "framework/CTimedAction.h"

namespace framework {

class CDelayTime : public CTimedAction {
  public:
    float mfCompletion = 0;
    float mfRate = 1;

    static CDelayTime& create(engine::SceneObject& actionObject, float duration);
    static CDelayTime& create(engine::Scene& scene, float duration);
    void actionWithDuration(float duration) { _duration = duration; }

    void runAction() override;

  protected:
    // A delay always measures its own time, also inside an easing wrapper.
    void OnUpdate() override;
};

}  // namespace framework
