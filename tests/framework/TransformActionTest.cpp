// Moves, Bézier curves, rotations and scales: the values along the way and at the end.
#include <cmath>
#include <vector>

#include "ActionFixture.h"
#include "framework/CBezierBy.h"
#include "framework/CBezierTo.h"
#include "framework/CMoveBy.h"
#include "framework/CMoveTo.h"
#include "framework/CRotateBy.h"
#include "framework/CRotateFromTo.h"
#include "framework/CRotateTo.h"
#include "framework/CScaleTo.h"

namespace framework::test {
namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Checks axis by axis, so a failure names the coordinate that is off. The tolerance takes up
// rounding in values computed midway; end positions are compared with EXPECT_EQ instead, because a
// finished move must land exactly.
void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformActionTest : public ActionFixture {};

TEST_F(TransformActionTest, MoveToIsOnTheLineMidwayAndExactlyAtTheDestinationWhenDone) {
    struct Case {
        float frameTime;
        int frames;
        float x;
        ActionState state;
    };
    const std::vector<Case> cases = {
        {0.125f, 4, 5.0f, ActionState::ActionRun},   // half time
        {0.125f, 7, 8.75f, ActionState::ActionRun},  // last step before the end
        {0.125f, 8, 10.0f, ActionState::ActionComplete}, {0.3f, 3, 9.0f, ActionState::ActionRun},
        {0.3f, 4, 10.0f, ActionState::ActionComplete},   // overshooting step lands exactly
        {0.1f, 10, 10.0f, ActionState::ActionComplete},  // float sum reaches 1 in step 10
    };
    // Each case builds its own box, since a used one would start from where the last case left it.
    // The destination has two floats, so z must come through as the 5 the box began with.
    for (const Case& c : cases) {
        SceneObject& box = object("box", {0, 0, 5});
        CMoveTo& move = box.AddComponent<CMoveTo>();
        move.actionWith(box.Handle(), {10, 0}, 1);
        move.runAction();
        // Position follows the elapsed share of the duration: 7 frames of 0.125 make 0.875 of the
        // second, so x is 8.75. Three frames of 0.3 give x 9; the fourth would make 1.2 and is
        // held to the destination.
        frames(c.frames, c.frameTime);
        const Vec3 p = box.GetTransform().Position();
        EXPECT_NEAR(p.x, c.x, 1e-4f) << c.frameTime << " x " << c.frames;
        EXPECT_EQ(p.y, 0);
        EXPECT_EQ(p.z, 5);
        EXPECT_EQ(move.meState, c.state) << c.frameTime << " x " << c.frames;
        if (c.state == ActionState::ActionComplete) {
            EXPECT_EQ(p, (Vec3{10, 0, 5}));
        }
    }
}

TEST_F(TransformActionTest, MoveByRunTwiceMovesByTheOffsetTwice) {
    SceneObject& box = object("box", {1, 2, 3});
    CMoveBy& move = box.AddComponent<CMoveBy>();
    move.actionWith(box.Handle(), {3, 4}, 0.25f);
    move.runAction();
    frames(2, 0.125f);
    // The second run has to take its start from where the box is now, (4, 6), and not from where
    // actionWith found it. Then it ends at (7, 10); with the old start it would end at (4, 6)
    // again.
    move.runAction();
    frames(2, 0.125f);
    EXPECT_EQ(box.GetTransform().Position(), (Vec3{7, 10, 3}));
}

TEST_F(TransformActionTest, BezieratIsTheCubicPolynomial) {
    struct Case {
        float a, b, c, d, t, expected;
    };
    // The first four numbers are the start, the two control values and the end. For 0, 10, 10, 0
    // at t 0.25 the control terms give 4.21875 + 1.40625 = 5.625; t 0 and t 1 must give the start
    // and the end.
    for (const Case c :
         {Case{0, 0, 10, 10, 0.5f, 5}, Case{0, 10, 10, 0, 0.5f, 7.5f}, Case{1, 2, 3, 4, 0, 1},
          Case{1, 2, 3, 4, 1, 4}, Case{0, 10, 10, 0, 0.25f, 5.625f}}) {
        EXPECT_FLOAT_EQ(CBezierBy::bezierat(c.a, c.b, c.c, c.d, c.t), c.expected) << "t " << c.t;
    }
}

TEST_F(TransformActionTest, BezierByFollowsTheCurveFromWhereTheTargetIs) {
    SceneObject& ball = object("ball", {0, 0, 2});
    CBezierBy& curve = ball.AddComponent<CBezierBy>();
    // The end offset comes first, then the two control offsets. Halfway, x runs through 0, 0, 10,
    // 10 and gives 5, while y runs through 0, 10, 10, 0 and gives 7.5.
    curve.actionWith(ball.Handle(), {10, 0}, {0, 10}, {10, 10}, 1);
    // Driving from outside is not possible on a curve.
    curve.setCompletion(0.5f);
    EXPECT_EQ(ball.GetTransform().Position(), (Vec3{0, 0, 2}));

    curve.runAction();
    frames(2, 0.25f);
    expectNear(ball.GetTransform().Position(), {5, 7.5f, 2});
    frames(2, 0.25f);
    EXPECT_EQ(ball.GetTransform().Position(), (Vec3{10, 0, 2}));
    EXPECT_EQ(curve.meState, ActionState::ActionComplete);
}

TEST_F(TransformActionTest, BezierToOfAMovedTargetFollowsTheShiftedCurveAndEndsAtTheAbsolutePoint) {
    SceneObject& ball = object("ball");
    CBezierTo& curve = ball.AddComponent<CBezierTo>();
    curve.actionWith(ball.Handle(), {10, 0}, {0, 10}, {10, 10}, 1);
    // Moved after actionWith, so the curve worked out from the origin is carried along by 2:
    // halfway x is 2 + 5 = 7.
    ball.GetTransform().SetPosition({2, 0, 0});

    curve.runAction();
    frames(2, 0.25f);
    expectNear(ball.GetTransform().Position(), {7, 7.5f, 0});
    frames(2, 0.25f);
    // The shifted curve alone would end at x 12; the last step has to put the ball on the absolute
    // point.
    EXPECT_EQ(ball.GetTransform().Position(), (Vec3{10, 0, 0}));
}

TEST_F(TransformActionTest, RotationsMoveEachReportedAngleLinearlyWithoutWrapping) {
    struct Case {
        const char* name;
        float seconds;
        float z;
    };
    // 350 to 10 turns 340 degrees downward, through 180.
    for (const Case c :
         {Case{"quarter", 0.25f, 265}, Case{"half", 0.5f, 180}, Case{"end", 1.0f, 10}}) {
        SceneObject& dial = object("dial");
        dial.GetTransform().SetEulerAngles({0, 0, 350});
        CRotateTo& rotate = dial.AddComponent<CRotateTo>();
        rotate.actionWith(dial.Handle(), {0, 0, 10}, 1);
        rotate.runAction();
        // The eighths divide exactly into 2, 4 and 8 steps, so the cast loses none. A quarter of
        // the way is 350 - 85 = 265, where the short way round would read 355.
        frames(static_cast<int>(c.seconds / 0.125f), 0.125f);
        EXPECT_NEAR(dial.GetTransform().EulerAngles().z, c.z, 1e-3f) << c.name;
    }
}

TEST_F(TransformActionTest, RotateByAddsAndRotateFromToWaitsForItsFirstStep) {
    SceneObject& dial = object("dial");
    dial.GetTransform().SetEulerAngles({0, 0, 30});
    CRotateBy& by = dial.AddComponent<CRotateBy>();
    by.actionWith(dial.Handle(), {0, 0, 90}, 0.25f);
    by.runAction();
    frames(2, 0.125f);
    EXPECT_NEAR(dial.GetTransform().EulerAngles().z, 120, 1e-3f);

    CRotateFromTo& fromTo = dial.AddComponent<CRotateFromTo>();
    fromTo.actionWith(dial.Handle(), {0, 0, 200}, {0, 0, 300}, 1);
    // Starting must not apply the from angle yet, so the dial still shows the 120 left by the
    // finished turn. The first step then gives 200 + 100 * 0.125 = 212.5.
    fromTo.runAction();
    EXPECT_NEAR(dial.GetTransform().EulerAngles().z, 120, 1e-3f);
    frames(1, 0.125f);
    EXPECT_NEAR(dial.GetTransform().EulerAngles().z, 212.5f, 1e-3f);
}

TEST_F(TransformActionTest, TwoFloatScaleKeepsTheZScaleTheTargetHadWhenCreated) {
    SceneObject& box = object("box");
    box.GetTransform().SetLocalScale({1, 1, 3});
    CScaleTo& scale = CScaleTo::create(scene(), box.Handle(), Vec2{2, 4}, 0.25f);
    // Changed after create, which had already taken z 3 as the goal. The run starts from the
    // present scale, so halfway z is between 5 and 3, at 4, and it ends at 3.
    box.GetTransform().SetLocalScale({1, 1, 5});
    scale.runAction();
    frames(1, 0.125f);
    expectNear(box.GetTransform().LocalScale(), {1.5f, 2.5f, 4});
    frames(1, 0.125f);
    EXPECT_EQ(box.GetTransform().LocalScale(), (Vec3{2, 4, 3}));
}

TEST_F(TransformActionTest, ZeroDurationCompletesAtTheFirstStepEvenInAFrameOfNoTime) {
    SceneObject& box = object("box");
    CMoveTo& move = box.AddComponent<CMoveTo>();
    move.actionWith(box.Handle(), {4, 4}, 0);
    move.runAction();
    // Neither time nor duration is above zero here, so a plain elapsed / duration would be 0 / 0;
    // the step must still count as the end.
    runtime.Step(0);
    EXPECT_EQ(move.meState, ActionState::ActionComplete);
    EXPECT_EQ(box.GetTransform().Position(), (Vec3{4, 4, 0}));
}

TEST_F(TransformActionTest, TargetDestroyedDuringTheRunIsLeftAloneAndTheRunStillCompletes) {
    SceneObject& holder = object("holder");
    SceneObject& box = object("box");
    // The action is held apart from its target, so it outlives the box. After Destroy the test
    // reads the action alone, as the box reference may no longer be used.
    CMoveTo& move = CMoveTo::create(holder, box.Handle(), {8, 0}, 0.25f);
    move.runAction();
    frames(1, 0.125f);
    runtime.Destroy(box);
    frames(2, 0.125f);
    EXPECT_EQ(move.meState, ActionState::ActionComplete);
}

}  // namespace
}  // namespace framework::test
