/*
 * Samples the input's acceleration for the components that follow the device's tilt. They share
 * one handler, so changing mInitialAccelerometerYValue shifts the y reading for all of them.
 */
#include "zador/AccelerometerHandler.h"

#include "engine/core/Runtime.h"
#include "framework/InstanceSlot.h"

namespace fairo {

AccelerometerHandler& AccelerometerHandler::Instance(engine::Runtime& runtime) {
    if (AccelerometerHandler* live = framework::InstanceSlot<AccelerometerHandler>::Get(runtime))
        return *live;
    engine::SceneObject& object = runtime.CurrentScene().CreateObject("Accelerometer Handler");
    runtime.KeepAcrossLoads(object);
    auto& handler = object.AddComponent<AccelerometerHandler>();
    // Registered so that the next call finds this handler instead of creating a second one.
    framework::InstanceSlot<AccelerometerHandler>::Set(runtime, handler);
    return handler;
}

void AccelerometerHandler::read() {
    const engine::Vec3 a = GetRuntime().GetInput().Acceleration();
    mAccelerometerXValue = a.x;
    // The sign is turned: with a rest value of -0.75, a reading of -0.75 gives 0 and -0.5 gives
    // -0.25.
    mAccelerometerYValue = mInitialAccelerometerYValue - a.y;
}

// Read at the moment of asking, so that a component made this frame reads this frame's tilt.
float AccelerometerHandler::getAccelerometerAccelerationInX() {
    read();
    return mAccelerometerXValue;
}

float AccelerometerHandler::getAccelerometerAccelerationInY() {
    read();
    return mAccelerometerYValue;
}

}  // namespace fairo
