// Keeps a Box2D body and its scene object's transform in step. The pose last exchanged is
// remembered, so that only a transform moved by game code is pushed to the body and only the
// body's own motion is written back.
#pragma once

#include "engine/core/Math.h"

class b2Body;

namespace engine {

class Transform;

struct Pose2D {
    Vec2 position;
    float degrees = 0;  // the transform's rotation about z, as it reads back
    float radians = 0;  // the body's angle at the same moment
};

// The transform's world pose, as a body should have it.
Pose2D ReadPose(const Transform& transform);
// Teleports the body when the transform no longer reads as `synced`.
void PushTransformIfMoved(b2Body& body, const Transform& transform, Pose2D& synced);
// Moves the transform to where the simulation put the body (keeping its z).
void WriteBackTransform(const b2Body& body, Transform& transform, Pose2D& synced);

}  // namespace engine
