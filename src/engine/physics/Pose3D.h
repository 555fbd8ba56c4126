// The world pose a scene object and its physics object last exchanged, so that only a transform
// moved by game code is pushed to the simulation and only the simulation's own motion is
// written back.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

struct Pose3D {
    Vec3 position;
    Quaternion rotation;

    friend bool operator==(const Pose3D& a, const Pose3D& b) {
        return a.position == b.position && a.rotation.x == b.rotation.x &&
               a.rotation.y == b.rotation.y && a.rotation.z == b.rotation.z &&
               a.rotation.w == b.rotation.w;
    }
};

inline Pose3D ReadPose3D(const Transform& transform) {
    return {transform.Position(), transform.Rotation()};
}

}  // namespace engine
