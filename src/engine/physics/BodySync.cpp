/*
 * Carries position and z rotation between a transform and its body, using `synced` as the memory
 * of the last exchange in both directions.
 */
#include "engine/physics/BodySync.h"

#include <box2d/b2_body.h>

#include "engine/core/Transform.h"

namespace engine {

Pose2D ReadPose(const Transform& transform) {
    const float degrees = transform.EulerAngles().z;
    return {transform.Position().XY(), degrees, degrees * kDegToRad};
}

void PushTransformIfMoved(b2Body& body, const Transform& transform, Pose2D& synced) {
    const Pose2D now = ReadPose(transform);
    // Exact comparison works because `synced` was itself read back from the transform.
    if (now.position == synced.position && now.degrees == synced.degrees)
        return;
    body.SetTransform({now.position.x, now.position.y}, now.radians);
    body.SetAwake(true);
    synced = now;
}

void WriteBackTransform(const b2Body& body, Transform& transform, Pose2D& synced) {
    const b2Vec2 p = body.GetPosition();
    transform.SetPosition({p.x, p.y, transform.Position().z});
    // An unchanged angle is not rewritten, which spares the rotation a rounding.
    if (body.GetAngle() != synced.radians)
        transform.SetRotation(Quaternion::AngleAxis(body.GetAngle() * kRadToDeg, {0, 0, 1}));
    synced = ReadPose(transform);
    // Overwrites the converted degrees with the body's exact angle, which the test above compares.
    synced.radians = body.GetAngle();
}

}  // namespace engine
