// Exponential easing: powers of two of ten times the time ratio, steep at one end and flat at
// the other.
#pragma once

#include "framework/CEaseAction.h"

namespace framework {

class CEaseExponential : public CEaseAction {
  public:
    // Holder given: the wrapper destroys that holder when it completes.
    static CEaseExponential& create(engine::SceneObject& actionObject, CAction& pAction,
                                    EaseType pEaseType);
    static CEaseExponential& create(engine::Scene& scene, CAction& pAction, EaseType pEaseType);

  protected:
    float curve(float t) const override;
};

}  // namespace framework
