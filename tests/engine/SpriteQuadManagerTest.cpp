// The batched sprite quads: handles that outlive their quads, the drawing order, quads
// following their objects, and frame animations with their passes and completions.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/SpriteQuadManager.h"

namespace engine {
namespace {

// Holds a runtime and one manager whose sheet is 128 by 64 pixels, so pixel rectangles turn into
// exact fractions. Tests change quads through their handles, call frame, and then read the mesh,
// which has four vertices for each drawn quad in drawing order.
class SpriteQuadManagerTest : public testing::Test {
  protected:
    SpriteQuadManagerTest()
        : rt({.dataDir = std::filesystem::temp_directory_path() / "fairo-quads", .echoLog = false}),
          manager(rt.CurrentScene().CreateObject("Batch").AddComponent<SpriteQuadManager>(
              SpriteQuadManagerDef{.texture = "sheet", .textureSize = {128, 64}})) {}

    SceneObject& object(Vec3 at = {}) {
        SceneObject& o = rt.CurrentScene().CreateObject("o");
        o.GetTransform().SetPosition(at);
        return o;
    }
    void frame(float seconds = 0.1f) { rt.Step(seconds); }
    // The corners of the i-th drawn quad.
    std::vector<Vec2> corners(std::size_t i) {
        std::vector<Vec2> out;
        // The at call throws when fewer quads are drawn than expected, so a wrong index fails the
        // test instead of reading past the mesh.
        for (std::size_t k = 0; k < 4; ++k) out.push_back(manager.Mesh().at(i * 4 + k).position);
        return out;
    }
    // A frame a quarter of the sheet wide and of full height; its left edge is enough to tell
    // frames apart.
    static UvRect frameAt(float u) { return {{u, 0}, {0.25f, 1}}; }

    // The runtime must stay declared before the manager reference, which the constructor
    // initialises from the runtime's scene.
    Runtime rt;
    SpriteQuadManager& manager;
};

TEST_F(SpriteQuadManagerTest, AHandleToARemovedQuadStaysGoneWhenItsSlotIsReused) {
    SceneObject& o = object();
    const SpriteQuad first = manager.AddQuad(o, {0, 0, 16, 16});
    EXPECT_EQ(manager.Size(first), (Vec2{16, 16}));
    manager.RemoveQuad(first);
    const SpriteQuad second = manager.AddQuad(o, {16, 0, 32, 8});
    // The slot number is the same, yet the old handle is refused, so a handle has to be matched on
    // more than its index.
    EXPECT_EQ(second.index, first.index);
    EXPECT_FALSE(manager.Has(first));
    // Calls through the stale handle do nothing: without that rule this one would resize the
    // second quad, and the removal below would delete it.
    manager.SetSize(first, {5, 5});
    EXPECT_EQ(manager.Size(second), (Vec2{32, 8}));
    manager.RemoveQuad(first);
    EXPECT_EQ(manager.QuadCount(), 1u);
    // A default handle refers to no quad, even while a slot is in use.
    EXPECT_FALSE(manager.Has(SpriteQuad{}));
}

TEST_F(SpriteQuadManagerTest, PixelRectanglesToTextureCoordinates) {
    // The rectangle counts pixels from the top, the result counts from the bottom. It ends 16 + 32
    // = 48 pixels down, so its origin is (32/128, (64 - 48)/64) = (0.25, 0.25) and its size is
    // (16/128, 32/64) = (0.125, 0.5).
    const UvRect uv = manager.ToUv({32, 16, 16, 32});
    EXPECT_EQ(uv, (UvRect{{0.25f, 0.25f}, {0.125f, 0.5f}}));
    SceneObject& o = object();
    manager.AddQuad(o, {32, 16, 16, 32});
    frame();
    // Backends take v from the top: the bottom edge of the frame is 48 pixels down.
    EXPECT_EQ(manager.Mesh()[0].uv, (Vec2{0.25f, 0.75f}));
    // Vertex 2 is the corner opposite vertex 0: u is 0.25 + 0.125 = 0.375, and v is 16/64 = 0.25,
    // the top edge.
    EXPECT_EQ(manager.Mesh()[2].uv, (Vec2{0.375f, 0.25f}));
}

TEST_F(SpriteQuadManagerTest, QuadsAreDrawnByLayerThenAge) {
    // The objects stand at x = 1, 2 and 3, so the centre of a drawn quad tells which one it is.
    const SpriteQuad a = manager.AddQuad(object({1, 0, 0}), {0, 0, 2, 2});
    const SpriteQuad b = manager.AddQuad(object({2, 0, 0}), {0, 0, 2, 2});
    const SpriteQuad c = manager.AddQuad(object({3, 0, 0}), {0, 0, 2, 2});
    manager.SetLayer(a, 5);
    frame();
    auto centreX = [&](std::size_t i) {
        return (corners(i)[0].x + corners(i)[2].x) / 2;
    };
    // The quad at x = 1 moved to layer 5 and comes last; the other two share the default layer and
    // keep the order in which they were added.
    EXPECT_EQ((std::vector<float>{centreX(0), centreX(1), centreX(2)}),
              (std::vector<float>{2, 3, 1}));
    manager.SetLayer(c, -1);
    manager.SetHidden(b, true);
    frame();
    // A hidden quad adds no vertices, so two quads of four remain, and layer -1 puts the newest
    // one first.
    ASSERT_EQ(manager.Mesh().size(), 8u);
    EXPECT_EQ((std::vector<float>{centreX(0), centreX(1)}), (std::vector<float>{3, 1}));
}

TEST_F(SpriteQuadManagerTest, AQuadFollowsItsObjectsPlaceTurnAndScale) {
    SceneObject& parent = object({10, 0, 0});
    SceneObject& o = rt.CurrentScene().CreateObject("child", &parent);
    o.GetTransform().SetLocalPosition({0, 2, 0});
    o.GetTransform().SetLocalScale({2, 2, 1});
    const SpriteQuad q = manager.AddQuad(o, {0, 0, 16, 16});
    manager.SetSize(q, {1, 0.5f});
    manager.SetOffset(q, {1, 0, 0});
    frame();
    // Centre (10 + 2, 2), half extents (1, 0.5) after the scale.
    EXPECT_EQ(corners(0), (std::vector<Vec2>{{11, 1.5f}, {13, 1.5f}, {13, 2.5f}, {11, 2.5f}}));
    // A quarter turn takes the child from (0, 2) to (-2, 0) beside its parent, which is (8, 0),
    // and its scaled offset from (2, 0) to (0, 2). The centre is then (8, 2), and the first
    // corner, (-1, -0.5) from it before the turn, ends at (8.5, 1).
    parent.GetTransform().SetEulerAngles({0, 0, 90});
    frame();
    const std::vector<Vec2> turned = corners(0);
    EXPECT_NEAR(turned[0].x, 10.5f - 2, 1e-4);  // the child now sits at (8, 0), offset up
    EXPECT_NEAR(turned[0].y, 1, 1e-4);
    parent.SetActive(false);
    frame();
    EXPECT_TRUE(manager.Mesh().empty());
    // Destroying the parent takes the child with it, and the child's quad goes too without a
    // RemoveQuad call. The object goes at the end of the first frame, and the second gives the
    // manager a frame after that.
    rt.Destroy(parent);
    frame();
    frame();
    EXPECT_EQ(manager.QuadCount(), 0u);
}

TEST_F(SpriteQuadManagerTest, AnimationsStepByTheirRateAndEndAfterTheirPasses) {
    SceneObject& o = object();
    const SpriteQuad q = manager.AddQuad(o, {0, 0, 32, 64});
    // A loopCycles of 1 means one repeat after the first pass, so three frames are shown twice.
    manager.AddAnimation(q, {.name = "spin",
                             .frames = {frameAt(0), frameAt(0.25f), frameAt(0.5f)},
                             .fps = 10,
                             .loopCycles = 1});
    int ends = 0;
    manager.SetCompletion(q, [&ends] { ++ends; });
    ASSERT_TRUE(manager.Play(q, "spin"));
    // An unknown name is refused and leaves the animation already playing untouched.
    EXPECT_FALSE(manager.Play(q, "jump"));
    std::vector<float> shown{manager.Uv(q).origin.x};
    // At 10 frames a second each 0.1 second step moves on one frame. Five steps reach the last
    // frame of the second pass, and the sixth uses up its time and ends the animation with that
    // frame still showing.
    for (int i = 0; i < 6; ++i) {
        frame(0.1f);
        shown.push_back(manager.Uv(q).origin.x);
    }
    // Two passes of three frames, ending on the last.
    EXPECT_EQ(shown, (std::vector<float>{0, 0.25f, 0.5f, 0, 0.25f, 0.5f, 0.5f}));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(manager.Playing(q), "");
    // Time passing after the end does not call the completion again.
    frame(1);
    EXPECT_EQ(ends, 1);
}

TEST_F(SpriteQuadManagerTest, TheLastOfANameWinsAndAStillAnimationStaysOnItsFrame) {
    SceneObject& o = object();
    const SpriteQuad q = manager.AddQuad(o, {0, 0, 32, 64});
    // With a rate of 0 the animation never advances, so even five seconds leave it playing and its
    // completion uncalled. The second "pose" replaces this one.
    manager.AddAnimation(q, {.name = "pose", .frames = {frameAt(0)}, .fps = 0, .loopCycles = 0});
    manager.AddAnimation(q,
                         {.name = "pose", .frames = {frameAt(0.75f)}, .fps = 0, .loopCycles = 0});
    int ends = 0;
    manager.SetCompletion(q, [&ends] { ++ends; });
    manager.Play(q, "pose");
    frame(5);
    EXPECT_EQ(manager.Uv(q), frameAt(0.75f));
    EXPECT_EQ(manager.Playing(q), "pose");
    EXPECT_EQ(ends, 0);
}

TEST_F(SpriteQuadManagerTest, ACompletionMayRemoveAndAddQuads) {
    SceneObject& o = object();
    const SpriteQuad q = manager.AddQuad(o, {0, 0, 32, 64});
    manager.AddAnimation(q, {.name = "once", .frames = {frameAt(0)}, .fps = 10, .loopCycles = 0});
    SpriteQuad replacement;
    // The completion runs while the manager is stepping its animations, so the manager has to cope
    // with its quads changing under it, including the loss of the quad whose animation just ended.
    manager.SetCompletion(q, [&] {
        manager.RemoveQuad(q);
        replacement = manager.AddQuad(o, {0, 0, 8, 8});
    });
    manager.Play(q, "once");
    frame(0.1f);
    EXPECT_FALSE(manager.Has(q));
    EXPECT_TRUE(manager.Has(replacement));
    frame();
    // Four vertices mean that only the replacement is drawn and nothing is left of the removed
    // quad.
    EXPECT_EQ(manager.Mesh().size(), 4u);
}

}  // namespace
}  // namespace engine
