// Moves its object with the device's tilt, within limits of its position, while enabled.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace fairo {

class AccelerometerPanning : public engine::Component {
  public:
    float mMovementAllowedInDirectionX = 1;
    float mMovementAllowedInDirectionY = 1;
    float mMovementSpeed = 1;
    bool mIsAllowPanningfromCurrentDeviceAngle = false;
    float mInitialAccelorementerUpDownValue = -0.75f;
    engine::Vec2 initialAccelerometerValues;
    engine::Vec2 prevAcceloremeterAcceleration;

    void startPanning();
    void stopPanning();
    void pausePanning() { panning_ = false; }
    void resumePanning() { panning_ = true; }
    void resetToNormal();

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    bool panning_ = true;
};

}  // namespace fairo
