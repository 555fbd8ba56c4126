// The CPU side of drawing meshes in perspective: the faces seen by a camera, cut into pieces,
// clipped at the near plane, projected to screen pixels and ordered back to front as the
// painter's algorithm wants them. A backend hands the triangles to its geometry call as they
// come.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Camera3D;
class Scene;

// A corner of a face in the camera's frame (x right, y up, z ahead), with its texture place.
struct ViewVertex {
    Vec3 view;
    Vec2 uv;
};

struct ScreenTriangle {
    std::array<Vec2, 3> position;  // screen pixels, origin bottom-left
    std::array<Vec2, 3> uv;        // origin at the picture's bottom left
    Color color;
    const std::string* texture = nullptr;  // none: the colour alone; valid until the scene changes
};

// The part of a convex polygon at or beyond z = nearZ (Sutherland-Hodgman against one plane);
// empty when all of it lies nearer.
std::vector<ViewVertex> ClipToNearPlane(const std::vector<ViewVertex>& polygon, float nearZ);

// Pieces along one edge of a face `length` long whose texture repeats `tiles` times: whole
// pieces per repeat, and none longer than `maxPiece` (0: no limit).
int PiecesAlong(float length, float tiles, float maxPiece);

// Every visible mesh face of the scene through the camera, back to front.
std::vector<ScreenTriangle> ProjectScene(const Scene& scene, const Camera3D& camera);

}  // namespace engine
