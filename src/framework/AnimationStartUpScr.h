// Sets up its object's AnimationFrameHandler at its first frame step, once.
#pragma once

#include "engine/core/Component.h"

namespace framework {

class AnimationStartUpScr : public engine::Component {
  public:
    bool mbInitialized = false;

  protected:
    void OnUpdate() override;
};

}  // namespace framework
