/*
 * Slides an object by adding a tilt-sized step to its local position each frame, then clamps it to
 * a box. OnStart sets the rest tilt from which the vertical steps are measured.
 */
#include "zador/AccelerometerPanning.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "zador/AccelerometerHandler.h"

namespace fairo {

void AccelerometerPanning::OnStart() {
    AccelerometerHandler& tilt = AccelerometerHandler::Instance(GetRuntime());
    // This writes to the shared handler, so the component started last decides the rest tilt for
    // the others too.
    tilt.mInitialAccelerometerYValue = mIsAllowPanningfromCurrentDeviceAngle
                                           ? GetRuntime().GetInput().Acceleration().y
                                           : mInitialAccelorementerUpDownValue;
}

void AccelerometerPanning::OnUpdate() {
    if (!panning_)
        return;
    AccelerometerHandler& tilt = AccelerometerHandler::Instance(GetRuntime());
    const float step = mMovementSpeed * GetRuntime().GetClock().DeltaTime();
    engine::Transform& t = GetTransform();
    // At speed 1, a tilt of 0.5 over a 0.02 second frame moves 0.01. Negating y undoes the
    // handler's turned sign, so a rising reading moves the object up.
    engine::Vec3 p =
        t.LocalPosition() + engine::Vec3{tilt.getAccelerometerAccelerationInX() * step,
                                         -tilt.getAccelerometerAccelerationInY() * step, 0};
    // The box is centred on local 0, not on the starting position, and limits must not be
    // negative, as std::clamp needs low <= high.
    p.x = std::clamp(p.x, -mMovementAllowedInDirectionX, mMovementAllowedInDirectionX);
    p.y = std::clamp(p.y, -mMovementAllowedInDirectionY, mMovementAllowedInDirectionY);
    t.SetLocalPosition(p);
}

void AccelerometerPanning::resetToNormal() {
    engine::Transform& t = GetTransform();
    t.SetLocalPosition({0, 0, t.LocalPosition().z});
}

void AccelerometerPanning::startPanning() {
    resetToNormal();
    panning_ = true;
}

// Recentres the object, whereas pausePanning leaves it where it is.
void AccelerometerPanning::stopPanning() {
    resetToNormal();
    panning_ = false;
}

}  // namespace fairo
