/*
 * Builds meshes out of four-cornered faces, with the light baked into each face's tint, so that
 * drawing needs no lighting step. Quad and Box make new meshes, and Add joins them into larger
 * ones. Corners go round from a face's bottom left in the order of its texture coordinates, which
 * keeps pictures upright.
 */
#include "engine/ui/Mesh3D.h"

#include <algorithm>

namespace engine {

namespace {

// Light falls from above and in front: the top is lit fully, the bottom least.
float Shade(BoxSide side) {
    // The shade depends on the side alone, not on how the object is later turned.
    switch (side) {
        case BoxSide::Top:
            return 1;
        case BoxSide::Front:
            return 0.92f;
        case BoxSide::Back:
            return 0.8f;
        case BoxSide::Left:
        case BoxSide::Right:
            return 0.72f;
        case BoxSide::Bottom:
            break;
    }
    return 0.6f;
}

Color Shaded(Color c, float shade) {
    // Alpha is left as it is, so shading darkens a side without making it more see-through.
    return {c.r * shade, c.g * shade, c.b * shade, c.a};
}

}  // namespace

Mesh3D Mesh3D::Quad(Vec2 size, std::string texture, Color tint) {
    const float x = size.x * 0.5f;
    const float y = size.y * 0.5f;
    // The corners match the default texture coordinates of MeshFace one for one: bottom left,
    // bottom right, top right, top left.
    MeshFace face{.corners = {Vec3{-x, -y, 0}, Vec3{x, -y, 0}, Vec3{x, y, 0}, Vec3{-x, y, 0}},
                  .texture = std::move(texture),
                  .tint = tint};
    return {{std::move(face)}};
}

Mesh3D Mesh3D::Box(Vec3 size, const BoxLook& look, const std::vector<BoxSide>& omit) {
    const Vec3 h = size * 0.5f;
    // Corners of each side seen from outside, starting at its bottom left.
    struct Side {
        BoxSide side;
        std::array<Vec3, 4> corners;
    };
    // Each row must keep the bottom-left start and the direction round the face, or the
    // coordinates given below would turn or mirror its picture. For the back, seen from behind,
    // the bottom left is therefore at +x.
    const Side sides[] = {
        {BoxSide::Front,
         {Vec3{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}}},
        {BoxSide::Back,
         {Vec3{h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}}},
        {BoxSide::Left,
         {Vec3{-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}}},
        {BoxSide::Right,
         {Vec3{h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}}},
        {BoxSide::Top,
         {Vec3{-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}}},
        {BoxSide::Bottom,
         {Vec3{-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}}},
    };
    Mesh3D mesh;
    for (const Side& s : sides) {
        // An omitted side adds no face at all, so omitting all six gives an empty mesh.
        if (std::ranges::find(omit, s.side) != omit.end())
            continue;
        const Vec2 t = look.tiles;
        // Tiles of {3, 2} make the coordinates run to (3, 2); CutFace in the projection code reads
        // the number of repeats back from that span.
        mesh.faces.push_back({.corners = s.corners,
                              .uv = {Vec2{0, 0}, Vec2{t.x, 0}, Vec2{t.x, t.y}, Vec2{0, t.y}},
                              .texture = look.texture,
                              .tint = Shaded(look.tint, Shade(s.side))});
    }
    return mesh;
}

void Mesh3D::Add(const Mesh3D& other, Vec3 offset) {
    // Each face is copied, so moving its corners leaves the other mesh as it was.
    for (MeshFace face : other.faces) {
        for (Vec3& corner : face.corners) corner += offset;
        faces.push_back(std::move(face));
    }
}

}  // namespace engine
