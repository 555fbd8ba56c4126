// The device's tilt as the tilt-driven components read it: x as the sensor gives it, y from the
// device's rest tilt (-0.75 by default: a phone held at its usual angle reads 0). One per
// runtime, made on first use and kept across scene loads.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Runtime;
}

namespace fairo {

class AccelerometerHandler : public engine::Component {
  public:
    static constexpr float kRestTilt = -0.75f;

    static AccelerometerHandler& Instance(engine::Runtime& runtime);

    float mInitialAccelerometerYValue = kRestTilt;
    float mAccelerometerXValue = 0;
    float mAccelerometerYValue = 0;

    float getAccelerometerAccelerationInX();
    float getAccelerometerAccelerationInY();

  protected:
    void OnUpdate() override { read(); }

  private:
    void read();
};

}  // namespace fairo
