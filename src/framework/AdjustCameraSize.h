// Gives its camera the orthographic size the screens were authored for.
#pragma once

#include "engine/core/Component.h"

namespace framework {

class AdjustCameraSize : public engine::Component {
  public:
    float cameraSizeIpad = 12;
    float cameraSizeIpod = 12;
    float cameraSizeIphone5 = 12;

  protected:
    void OnStart() override;
};

}  // namespace framework
