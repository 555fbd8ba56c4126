// Elastic easing: a decaying sine swing of period `_Period` around the curve, leaving 0 to 1
// (easing out overshoots by about a quarter early on), so the inner action swings past its
// end and back.
#pragma once

#include "framework/CEaseAction.h"

namespace framework {

class CEaseElastic : public CEaseAction {
  public:
    float _Period = 0.3f;

    static CEaseElastic& create(engine::Scene& scene, CAction& pAction, EaseType pEaseType);
    void actionWithAction(CAction& pAction, EaseType pEaseType);

  protected:
    float curve(float t) const override;
};

}  // namespace framework
