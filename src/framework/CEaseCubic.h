// A power curve whose exponent is the rate, 1 / duration in seconds (not 3): linear around a
// 1 s action, t^2 easing in around a 0.5 s one, t^0.5 around a 2 s one.
#pragma once

#include "framework/CEaseAction.h"

namespace framework {

class CEaseCubic : public CEaseAction {
  public:
    float mfReverseRate = 1;  // the duration: the exponent easing out

    static CEaseCubic& create(engine::Scene& scene, CAction& pAction, EaseType pEaseType);
    void actionWithAction(CAction& pAction, EaseType pEaseType);

  protected:
    float curve(float t) const override;
};

}  // namespace framework
