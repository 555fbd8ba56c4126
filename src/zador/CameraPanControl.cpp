/*
 * Adds a small tilt-driven turn to the camera each frame, then reads the result back as Euler
 * angles and limits x and y.
 */
#include "zador/CameraPanControl.h"

#include "engine/core/Runtime.h"
#include "zador/AccelerometerHandler.h"

namespace fairo {

namespace {

// A turn of negative degrees is the same turn plus 360.
float Positive(float degrees) {
    // One addition is enough down to -360: -5 becomes 355.
    return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace

float CameraPanControl::Limited(float degrees, float limit, bool& clamped) {
    // For a limit of 20, the allowed angles are 0 to 20 and 340 to 360, the latter standing for
    // -20 to 0.
    if (degrees <= limit || degrees >= 360 - limit)
        return degrees;
    clamped = true;
    return degrees >= 180 ? 360 - limit : limit;
}

void CameraPanControl::OnStart() {
    GetTransform().SetLocalEulerAngles({mCameraInitialRotation.x, mCameraInitialRotation.y, 0});
}

void CameraPanControl::OnUpdate() {
    AccelerometerHandler& tilt = AccelerometerHandler::Instance(GetRuntime());
    // At speed 10, a tilt of 0.5 turns 5 degrees in one frame.
    const float aboutX = Positive(tilt.getAccelerometerAccelerationInY() * mCameraPanSpeed);
    const float aboutY = Positive(tilt.getAccelerometerAccelerationInX() * mCameraPanSpeed);
    engine::Transform& t = GetTransform();
    // Once a frame, not scaled by the frame's time.
    t.SetLocalRotation(t.LocalRotation() * engine::Quaternion::FromEuler({aboutX, aboutY, 0}));
    engine::Vec3 e = t.LocalEulerAngles();
    bool clamped = false;
    e.x = Limited(e.x, mAngleOfRotationAllowedInX, clamped);
    e.y = Limited(e.y, mAngleOfRotationAllowedInY, clamped);
    // Combined turns about x and y can build up roll, which is cleared whenever a limit is hit.
    if (clamped)
        e.z = 0;
    t.SetLocalEulerAngles(e);
}

}  // namespace fairo
