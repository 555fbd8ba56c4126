/*
 * Turns the meshes of a scene into a list of screen triangles, ordered for drawing one over
 * another without a depth buffer. ProjectScene has CutFace split each face into pieces in the
 * camera's frame and clip them at the near plane, then sorts the pieces of all meshes together,
 * drops those outside the view and projects the rest. Texture coordinates travel with the corners
 * throughout, so cutting and clipping keep the picture in place.
 */
#include "engine/ui/Projection3D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Camera3D.h"
#include "engine/ui/MeshRenderer3D.h"

namespace engine {

namespace {

Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

// A point of a (flat, four-cornered) face at fractions s along its first edge and t along its
// last.
template <class T>
T Bilinear(const std::array<T, 4>& c, float s, float t) {
    // Corners go round the face, so the edge opposite c[0] to c[1] runs from c[3] to c[2]; taking
    // it the other way would twist the face.
    return Lerp(Lerp(c[0], c[1], s), Lerp(c[3], c[2], s), t);
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// One piece of a face, ready to be ordered with the others.
struct Piece {
    int layer;
    float farthest;  // the largest distance ahead of any of its corners
    std::vector<ViewVertex> polygon;
    Color color;
    // Null when the colour alone is drawn; otherwise it points at a string owned by the renderer
    // or its mesh.
    const std::string* texture;
};

// The face's corners in the camera's frame.
std::array<Vec3, 4> ViewCorners(const MeshRenderer3D& renderer, const MeshFace& face,
                                const Camera3D& camera) {
    const Transform& transform = renderer.GetTransform();
    std::array<Vec3, 4> view;
    if (renderer.billboard) {
        // Turned with the camera: the face's own x and y become the view's.
        const Vec3 centre = camera.WorldToView(transform.Position());
        const Vec3 scale = transform.LossyScale();
        // The object's position and scale still count but its rotation does not, since the corner
        // offsets are added after the change to the camera's frame.
        for (int i = 0; i < 4; ++i) view[i] = centre + Scaled(face.corners[i], scale);
        return view;
    }
    for (int i = 0; i < 4; ++i)
        view[i] = camera.WorldToView(transform.TransformPoint(face.corners[i]));
    return view;
}

void CutFace(const MeshRenderer3D& renderer, const MeshFace& face, const Camera3D& camera,
             std::vector<Piece>& pieces) {
    const std::array<Vec3, 4> view = ViewCorners(renderer, face, camera);
    // Corners 1 and 3 are the neighbours of corner 0, so these spans are the repeats along the
    // face's two directions.
    const float tilesU = std::fabs(face.uv[1].x - face.uv[0].x);
    const float tilesV = std::fabs(face.uv[3].y - face.uv[0].y);
    const int nu = PiecesAlong((view[1] - view[0]).Length(), tilesU, renderer.maxPieceSize);
    const int nv = PiecesAlong((view[3] - view[0]).Length(), tilesV, renderer.maxPieceSize);
    const std::string& textureName = renderer.texture.empty() ? face.texture : renderer.texture;
    const std::string* texture = textureName.empty() ? nullptr : &textureName;
    // The texture name above may come from the renderer alone, but the colour combines both: the
    // face's tint, with any baked shade, times the renderer's.
    const Color color = Times(face.tint, renderer.color);
    const float nearZ = camera.nearClip;
    const float farZ = camera.farClip;
    for (int j = 0; j < nv; ++j) {
        for (int i = 0; i < nu; ++i) {
            const float s0 = static_cast<float>(i) / nu, s1 = static_cast<float>(i + 1) / nu;
            const float t0 = static_cast<float>(j) / nv, t1 = static_cast<float>(j + 1) / nv;
            std::vector<ViewVertex> polygon = {
                {Bilinear(view, s0, t0), Bilinear(face.uv, s0, t0)},
                {Bilinear(view, s1, t0), Bilinear(face.uv, s1, t0)},
                {Bilinear(view, s1, t1), Bilinear(face.uv, s1, t1)},
                {Bilinear(view, s0, t1), Bilinear(face.uv, s0, t1)},
            };
            // A repeated picture: each piece covers one repeat or less, mapped into 0 ... 1.
            const Vec2 base{std::floor(std::min(polygon[0].uv.x, polygon[2].uv.x) + 1e-4f),
                            std::floor(std::min(polygon[0].uv.y, polygon[2].uv.y) + 1e-4f)};
            float farthest = -1e30f;
            float nearest = 1e30f;
            for (ViewVertex& v : polygon) {
                // Coordinates from 2 to 3 have base 2 and become 0 to 1. The small amount added
                // before the floor keeps a 1.99999 left by rounding from giving base 1.
                v.uv = v.uv - base;
                farthest = std::max(farthest, v.view.z);
                nearest = std::min(nearest, v.view.z);
            }
            // Only a piece wholly outside the depth range is dropped; one that straddles the far
            // plane is kept whole.
            if (farthest < nearZ || nearest > farZ)
                continue;
            // This must come before projection, because corners at or behind the camera have no
            // usable x and y. The sort key stays right, as clipping removes only the nearer part.
            if (nearest < nearZ)
                polygon = ClipToNearPlane(polygon, nearZ);
            if (polygon.size() >= 3)
                pieces.push_back({renderer.layer, farthest, std::move(polygon), color, texture});
        }
    }
}

// All of the polygon lies beyond one edge of the view.
bool OutsideView(const std::vector<Vec3>& viewport) {
    // All corners must lie past the same edge. A piece with corners past different edges may still
    // cross the view, so it is kept.
    auto all = [&](auto beyond) {
        return std::ranges::all_of(viewport, beyond);
    };
    return all([](Vec3 p) { return p.x < 0; }) || all([](Vec3 p) { return p.x > 1; }) ||
           all([](Vec3 p) { return p.y < 0; }) || all([](Vec3 p) { return p.y > 1; });
}

}  // namespace

// Walks the edges, keeping corners on or beyond the plane and adding one where an edge crosses it.
// A quad with one corner in front of the plane becomes a pentagon; with none beyond it, the result
// is empty.
std::vector<ViewVertex> ClipToNearPlane(const std::vector<ViewVertex>& polygon, float nearZ) {
    std::vector<ViewVertex> out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const ViewVertex& a = polygon[i];
        const ViewVertex& b = polygon[(i + 1) % polygon.size()];
        const bool aIn = a.view.z >= nearZ;
        const bool bIn = b.view.z >= nearZ;
        if (aIn)
            out.push_back(a);
        if (aIn != bIn) {
            // The ends lie on different sides, so the divisor is not zero. From z 0.1 to 0.5 with
            // the plane at 0.3, t is 0.5.
            const float t = (nearZ - a.view.z) / (b.view.z - a.view.z);
            Vec3 at = Lerp(a.view, b.view, t);
            at.z = nearZ;  // exactly on the plane, whatever the rounding
            out.push_back({at, Lerp(a.uv, b.uv, t)});
        }
    }
    return out;
}

// The count is a multiple of the repeats, so with whole tiles no piece spans two of them. Length 4
// with 2 tiles and a limit of 1.5 gives 2 units a repeat, 2 pieces each and 4 in all. The small
// amounts taken off keep rounding from adding a piece.
int PiecesAlong(float length, float tiles, float maxPiece) {
    const int repeats = std::max(1, static_cast<int>(std::ceil(tiles - 1e-4f)));
    // A limit of zero or less means no limit on length; the repeats are still cut apart.
    if (maxPiece <= 0)
        return repeats;
    const float perRepeat = length / static_cast<float>(repeats);
    return repeats * std::max(1, static_cast<int>(std::ceil(perRepeat / maxPiece - 1e-4f)));
}

// The triangles point at texture names held in the scene's renderers and meshes, so they are good
// only while those stay unchanged.
std::vector<ScreenTriangle> ProjectScene(const Scene& scene, const Camera3D& camera) {
    std::vector<Piece> pieces;
    for (const MeshRenderer3D* renderer : scene.FindComponents<MeshRenderer3D>()) {
        if (!renderer->IsActiveAndEnabled())
            continue;
        for (const MeshFace& face : renderer->mesh.faces) CutFace(*renderer, face, camera, pieces);
    }
    // Lower layers come first whatever their distance, then the farthest pieces within a layer.
    // The sort is stable so that pieces with equal keys keep the order they were collected in.
    std::ranges::stable_sort(pieces, [](const Piece& a, const Piece& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.farthest > b.farthest;
    });
    std::vector<ScreenTriangle> triangles;
    std::vector<Vec3> viewport;
    for (const Piece& piece : pieces) {
        viewport.clear();
        for (const ViewVertex& v : piece.polygon)
            viewport.push_back(camera.ViewToViewportPoint(v.view));
        if (OutsideView(viewport))
            continue;
        auto screen = [&](std::size_t k) {
            return camera.ViewportToScreenPoint(viewport[k].XY());
        };
        // A fan from corner 0 covers the polygon because a flat convex face stays convex when
        // clipped; n corners give n - 2 triangles, so a pentagon gives 3.
        for (std::size_t k = 1; k + 1 < piece.polygon.size(); ++k)
            triangles.push_back(
                {{screen(0), screen(k), screen(k + 1)},
                 {piece.polygon[0].uv, piece.polygon[k].uv, piece.polygon[k + 1].uv},
                 piece.color,
                 piece.texture});
    }
    return triangles;
}

}  // namespace engine
