// Drives its inner action without easing: the fraction passes through unchanged.
#pragma once

#include "framework/CWrapperAction.h"

namespace framework {

class CEaseNone : public CWrapperAction {
  public:
    static CEaseNone& create(engine::Scene& scene, CAction& pAction);
    void actionWithAction(CAction& pAction) { wrap(pAction); }

  protected:
    void OnUpdate() override;
};

}  // namespace framework
