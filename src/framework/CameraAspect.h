// The game screen's housekeeping: keeps the device awake, runs time at its normal pace, and
// quits the app on the frame the back key goes down. The camera's aspect follows its viewport.
#pragma once

#include "engine/core/Component.h"

namespace framework {

class CameraAspect : public engine::Component {
  protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace framework
