// A simple textured mesh: flat four-cornered faces, each with its own texture coordinates,
// picture and tint. Boxes and quads are enough for rooms, bins and waste items; a box may leave
// out sides (a bin has no lid, a room no front wall). Faces show from both sides.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct MeshFace {
    std::array<Vec3, 4> corners;  // in order around the face, in the object's frame
    // Texture coordinates of the corners, origin at the picture's bottom left.
    std::array<Vec2, 4> uv{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
    std::string texture = {};  // empty: the tint alone
    Color tint = Color::White();
};

// The six sides of a box, for choosing which a box has.
enum class BoxSide { Front, Back, Left, Right, Top, Bottom };

struct BoxLook {
    std::string texture = {};
    Color tint = Color::White();
    // Pictures repeat this many times across each face (the room's tiles), by splitting the
    // face's coordinates; 1: once.
    Vec2 tiles{1, 1};
};

struct Mesh3D {
    std::vector<MeshFace> faces;

    // A quad in the object's x-y plane, facing -z (towards a camera looking along +z).
    static Mesh3D Quad(Vec2 size, std::string texture = {}, Color tint = {});
    // The sides of a box centred on the origin, those in `omit` left out; the front is the
    // side at -z. The sides are shaded apart (as under a light from above and in front), so
    // that a box of one colour reads as solid.
    static Mesh3D Box(Vec3 size, const BoxLook& look, const std::vector<BoxSide>& omit = {});
    // Appends the faces of another mesh, moved by `offset`.
    void Add(const Mesh3D& other, Vec3 offset = {});
};

}  // namespace engine
