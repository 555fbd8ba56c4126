// Turns its camera with the device's tilt, a little every frame, within limits about x and y
// (20° either way by default).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace fairo {

class CameraPanControl : public engine::Component {
  public:
    engine::Vec2 mCameraInitialRotation;  // degrees about x and y
    float mAngleOfRotationAllowedInX = 20;
    float mAngleOfRotationAllowedInY = 20;
    float mCameraPanSpeed = 10;
    bool mIsCameraHaveFixedRotaion = false;

    // An angle (0 ... 360) inside its limit, or the nearer limit: 25 becomes 20 and 300
    // becomes 340 for a 20° limit. Sets `clamped` when it changed the angle.
    static float Limited(float degrees, float limit, bool& clamped);

  protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace fairo
