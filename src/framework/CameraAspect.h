// The game screen's housekeeping: gives the main camera the 16:10 view the game was made for,
// keeps the device awake, runs time at its normal pace, and quits the app on the frame the back
// key goes down.
#pragma once

#include "engine/core/Component.h"

namespace framework {

class CameraAspect : public engine::Component {
  public:
    static constexpr float kAspect = 1.6f;

  protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace framework
