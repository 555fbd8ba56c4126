/*
 * Checks the geometry that scene objects rest on: how a child's placement combines with its
 * parent's, how Euler angles read back, and how rectangles treat their edges. The transform tests
 * build a fresh parent and child in a runtime and set local values, then compare the world values,
 * or the other way round after reparenting.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

// The tolerance is absolute and angles are not wrapped, so 359.9999 would not match an expected 0.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
  protected:
    Runtime rt{
        {.dataDir = std::filesystem::temp_directory_path() / "fairo-transform", .echoLog = false}};
    SceneObject& parent = rt.CurrentScene().CreateObject("parent");
    SceneObject& child = rt.CurrentScene().CreateObject("child");
};

TEST_F(TransformTest, WorldPositionComposesParentPlacement) {
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    child.SetParent(&parent, false);
    child.GetTransform().SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then translation: {1, 0, 0} doubles to {2, 0, 0}, turns 90 degrees to
    // {0, 2, 0} and moves by 10 to {10, 2, 0}.
    ExpectNear(child.GetTransform().Position(), {10, 2, 0});
    ExpectNear(child.GetTransform().InverseTransformPoint({10, 2, 0}), {0, 0, 0});
    ExpectNear(child.GetTransform().EulerAngles(), {0, 0, 90});
}

TEST_F(TransformTest, ReparentingKeepsWorldPositionAndRotation) {
    parent.GetTransform().SetLocalPosition({5, 5, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 45});
    child.GetTransform().SetLocalPosition({1, 2, 3});
    child.GetTransform().SetLocalEulerAngles({0, 0, 30});
    child.SetParent(&parent);
    ExpectNear(child.GetTransform().Position(), {1, 2, 3});
    ExpectNear(child.GetTransform().EulerAngles(), {0, 0, 30});
    // The local angle makes up the difference to the parent: 30 - 45 = -15, which reads as 345.
    ExpectNear(child.GetTransform().LocalEulerAngles(), {0, 0, 345});
    child.SetParent(nullptr);
    ExpectNear(child.GetTransform().LocalPosition(), {1, 2, 3});
}

TEST(EulerAngles, ReadBackFromZeroToBelow360) {
    struct Case {
        Vec3 set;
        Vec3 reads;
    };
    const Case cases[] = {
        {{0, 0, -10}, {0, 0, 350}},   {{0, 0, 360}, {0, 0, 0}},   {{0, 0, 725}, {0, 0, 5}},
        {{30, 45, 60}, {30, 45, 60}}, {{-90, 0, 0}, {270, 0, 0}},
    };
    for (const Case& c : cases) {
        ExpectNear(Quaternion::FromEuler(c.set).ToEuler(), c.reads);
    }
}

TEST(Rect, ContainsItsEdgesAndOverlapsOnlyWithArea) {
    const Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.Contains({10, 10}));
    EXPECT_FALSE(r.Contains({10.1f, 5}));
    // These two share the edge x = 10 but no area; the next pair shares a 1 x 1 square.
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5}));
    EXPECT_TRUE(r.Overlaps({9, 9, 5, 5}));
}

}  // namespace
}  // namespace engine
