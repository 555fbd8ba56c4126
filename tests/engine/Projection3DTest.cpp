#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Camera3D.h"
#include "engine/ui/MeshRenderer3D.h"
#include "engine/ui/Projection3D.h"

namespace engine {
namespace {

class Projection3DTest : public ::testing::Test {
  protected:
    Projection3DTest() {
        runtime.GetScreen().SetSize(400, 400);
        SceneObject& o = scene.CreateObject("Main Camera");
        o.SetTag("MainCamera");
        camera = &o.AddComponent<Camera3D>();
        camera->fieldOfView = 90;
    }
    SceneObject& Mesh(const char* name, Mesh3D mesh, Vec3 at, int layer = 1) {
        SceneObject& o = scene.CreateObject(name);
        o.GetTransform().SetPosition(at);
        auto& renderer = o.AddComponent<MeshRenderer3D>();
        renderer.mesh = std::move(mesh);
        renderer.layer = layer;
        renderer.maxPieceSize = 0;
        return o;
    }

    Runtime runtime{{.dataDir = ::testing::TempDir(), .echoLog = false}};
    Scene& scene = runtime.CurrentScene();
    Camera3D* camera = nullptr;
};

TEST_F(Projection3DTest, KnownPointsLandWhereThePerspectiveSaysInViewportAndPixels) {
    struct Case {
        Vec3 cameraAt;
        Vec3 cameraEuler;
        Vec3 world;
        Vec3 viewport;  // x, y and the distance ahead
    };
    // A 90° view: a point as far to the side as it is ahead lies on the view's edge.
    for (const Case c : {Case{{0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {0.5f, 0.5f, 5}},
                         Case{{0, 0, 0}, {0, 0, 0}, {5, 0, 5}, {1, 0.5f, 5}},
                         Case{{0, 0, 0}, {0, 0, 0}, {-2.5f, 2.5f, 5}, {0.25f, 0.75f, 5}},
                         Case{{1, 2, 3}, {0, 0, 0}, {1, 2, 13}, {0.5f, 0.5f, 10}},
                         // Turned 90° about y it looks along +x.
                         Case{{0, 0, 0}, {0, 90, 0}, {4, 0, 0}, {0.5f, 0.5f, 4}},
                         // Tilted 45° down (about x) a point below and ahead is in the middle.
                         Case{{0, 0, 0}, {45, 0, 0}, {0, -3, 3}, {0.5f, 0.5f, 4.2426405f}}}) {
        camera->GetTransform().SetPosition(c.cameraAt);
        camera->GetTransform().SetEulerAngles(c.cameraEuler);
        const Vec3 v = camera->WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-4f);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-4f);
        EXPECT_NEAR(v.z, c.viewport.z, 1e-4f);
        const Vec3 pixel = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(pixel.x, c.viewport.x * 400, 1e-2f);
        EXPECT_NEAR(pixel.y, c.viewport.y * 400, 1e-2f);
    }
    // A viewport of the lower half: screen pixels and viewport points convert both ways.
    camera->viewport = {0, 0, 1, 0.5f};
    EXPECT_NEAR(camera->ScreenToViewportPoint({100, 150}).x, 0.25f, 1e-6f);
    EXPECT_NEAR(camera->ScreenToViewportPoint({100, 150}).y, 0.75f, 1e-6f);
    EXPECT_NEAR(camera->ViewportToScreenPoint({0.25f, 0.75f}).y, 150, 1e-4f);
}

TEST_F(Projection3DTest, ClippingKeepsThePartBeyondTheNearPlane) {
    auto quad = [](float z0, float z1) {
        return std::vector<ViewVertex>{{{-1, 0, z0}, {0, 0}},
                                       {{1, 0, z0}, {1, 0}},
                                       {{1, 0, z1}, {1, 1}},
                                       {{-1, 0, z1}, {0, 1}}};
    };
    struct Case {
        float z0, z1;
        std::size_t corners;
    };
    for (const Case c : {Case{1, 3, 4}, Case{-1, 3, 4}, Case{-3, -1, 0}, Case{0.5f, 0.5f, 4}}) {
        const auto clipped = ClipToNearPlane(quad(c.z0, c.z1), 0.5f);
        ASSERT_EQ(clipped.size(), c.corners) << c.z0 << " to " << c.z1;
        for (const ViewVertex& v : clipped) EXPECT_GE(v.view.z, 0.5f);
    }
    // Cut at z = 0.5 of -1 ... 3: an eighth of the way along, in texture too.
    const auto cut = ClipToNearPlane(quad(-1, 3), 0.5f);
    EXPECT_NEAR(cut[0].uv.y, 0.375f, 1e-5f);
    EXPECT_NEAR(cut[3].view.z, 0.5f, 1e-6f);
    // A triangle with one corner behind the camera becomes a four-cornered piece.
    const std::vector<ViewVertex> triangle{{{0, 0, -1}, {}}, {{1, 0, 2}, {}}, {{-1, 0, 2}, {}}};
    EXPECT_EQ(ClipToNearPlane(triangle, 0.5f).size(), 4u);
}

TEST_F(Projection3DTest, AFloorPassingBehindTheCameraIsClippedNotFlipped) {
    camera->GetTransform().SetPosition({0, 1, 0});
    Mesh3D floor;
    floor.faces.push_back({.corners = {Vec3{-5, 0, -5}, {5, 0, -5}, {5, 0, 10}, {-5, 0, 10}}});
    Mesh("floor", floor, {0, 0, 0}, 0);
    const auto triangles = ProjectScene(scene, *camera);
    ASSERT_FALSE(triangles.empty());
    // Seen from 1 above, the floor ahead fills the lower half of the view and nothing above.
    for (const ScreenTriangle& t : triangles)
        for (const Vec2 p : t.position) EXPECT_LE(p.y, 200.5f);
}

TEST_F(Projection3DTest, LargeFacesArePiecedAndRepeatedPicturesMappedOnePieceARepeat) {
    struct Case {
        float length, tiles, maxPiece;
        int pieces;
    };
    for (const Case c : {Case{10, 1, 1.5f, 7}, Case{1, 1, 1.5f, 1}, Case{10, 4, 1.5f, 8},
                         Case{10, 4, 0, 4}, Case{10, 1, 0, 1}, Case{3, 2.5f, 5, 3}})
        EXPECT_EQ(PiecesAlong(c.length, c.tiles, c.maxPiece), c.pieces)
            << c.length << " long, " << c.tiles << " repeats";
    Mesh3D wall =
        Mesh3D::Box({4, 2, 0.1f}, {.tiles = {2, 1}},
                    {BoxSide::Back, BoxSide::Left, BoxSide::Right, BoxSide::Top, BoxSide::Bottom});
    SceneObject& o = Mesh("wall", wall, {0, 0, 6});
    o.GetComponent<MeshRenderer3D>()->maxPieceSize = 1;
    const auto triangles = ProjectScene(scene, *camera);
    EXPECT_EQ(triangles.size(), 4u * 2 * 2);  // 4 by 2 pieces of two triangles
    for (const ScreenTriangle& t : triangles)
        for (const Vec2 uv : t.uv) {
            EXPECT_GE(uv.x, -1e-4f);
            EXPECT_LE(uv.x, 1 + 1e-4f);
        }
}

TEST_F(Projection3DTest, AnItemInsideABinDrawsBetweenItsBackAndItsFront) {
    camera->GetTransform().SetPosition({0, 3, 0});
    camera->GetTransform().SetEulerAngles({30, 0, 0});
    // Told apart by their red: the room 0.1, the bin 0.5 shaded by side, the item 0.9.
    Mesh("room", Mesh3D::Box({20, 10, 20}, {.tint = {0.1f, 0, 0, 1}}), {0, 0, 5}, 0);
    Mesh("bin", Mesh3D::Box({1, 1, 1}, {.tint = {0.5f, 0, 0, 1}}, {BoxSide::Top}), {0, 0.5f, 6});
    SceneObject& item = Mesh("item", Mesh3D::Quad({0.3f, 0.3f}, {}, {0.9f, 0, 0, 1}), {0, 0.4f, 6});
    item.GetComponent<MeshRenderer3D>()->billboard = true;
    const auto triangles = ProjectScene(scene, *camera);
    auto last = [&](float red) {
        std::ptrdiff_t at = -1;
        for (std::size_t i = 0; i < triangles.size(); ++i)
            if (std::abs(triangles[i].color.r - red) < 1e-4f)
                at = static_cast<std::ptrdiff_t>(i);
        return at;
    };
    const auto itemAt = last(0.9f);
    ASSERT_GE(itemAt, 0);
    EXPECT_LT(last(0.1f), itemAt);          // the whole room first
    EXPECT_LT(last(0.5f * 0.8f), itemAt);   // the bin's back
    EXPECT_GT(last(0.5f * 0.92f), itemAt);  // the bin's front
}

}  // namespace
}  // namespace engine
