/*
 * Checks the parts that follow the tilt of the device and the arrows that point at objects outside
 * the view. Tilt tests set an acceleration, run some frames and read the transform.
 * AccelerometerHandler gives the tilt against a rest position, the camera control turns by it and
 * the panning moves by it, each up to a limit. The tracker service makes an arrow for an object,
 * and the arrow then places, turns, shows and hides itself as the object moves.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Camera.h"
#include "engine/ui/QuadRenderer.h"
#include "zador/AccelerometerHandler.h"
#include "zador/AccelerometerPanning.h"
#include "zador/CameraPanControl.h"
#include "zador/OnScreenObjectTracker.h"
#include "zador/TrackerArrow.h"

namespace fairo {
namespace {

// The amounts below count on this length: 0.1 s is 6 frames and 0.5 s is 30.
constexpr float kFrame = 1.0f / 60.0f;

class TiltTest : public ::testing::Test {
  protected:
    engine::Runtime runtime{{.dataDir = ::testing::TempDir(), .echoLog = false}};
    engine::Scene& scene = runtime.CurrentScene();
};

TEST_F(TiltTest, TheRestTiltReadsZero) {
    runtime.GetInput().SetAcceleration({0.25f, -0.75f, -0.6f});
    AccelerometerHandler& tilt = AccelerometerHandler::Instance(runtime);
    EXPECT_FLOAT_EQ(tilt.getAccelerometerAccelerationInX(), 0.25f);
    // The rest tilt is -0.75 in y, so that reading gives 0, while x is passed on as it is.
    EXPECT_FLOAT_EQ(tilt.getAccelerometerAccelerationInY(), 0);
    // The first call made the handler and its object in the scene; later calls have to give the
    // same one.
    EXPECT_EQ(&AccelerometerHandler::Instance(runtime), &tilt);
    EXPECT_EQ(tilt.Object().Name(), "Accelerometer Handler");
}

TEST_F(TiltTest, TheCameraTurnsWithinItsLimits) {
    struct Case {
        float angle;
        float limited;
    };
    // Angles run from 0 to 360, so a limit of 20 allows 0 to 20 and 340 to 360. What lies between
    // goes to the nearer end, with 180 itself going to 340. An angle right on a limit does not
    // count as clamped.
    for (const Case c : {Case{25, 20}, Case{300, 340}, Case{10, 10}, Case{345, 345}, Case{20, 20},
                         Case{340, 340}, Case{180, 340}, Case{179, 20}}) {
        bool clamped = false;
        EXPECT_FLOAT_EQ(CameraPanControl::Limited(c.angle, 20, clamped), c.limited) << c.angle;
        EXPECT_EQ(clamped, c.angle != c.limited) << c.angle;
    }
    // Held tilted, the camera turns 2.5° a frame about x and stops at 20°.
    auto& pan = scene.CreateObject("eye").AddComponent<CameraPanControl>();
    runtime.GetInput().SetAcceleration({0, -1, 0});  // 0.25 below the rest tilt
    runtime.Step(kFrame);                            // starts and turns once
    // A tilt of 0.25 gives 2.5° a frame, so 20° is reached after 8 frames, well within the half
    // second below.
    EXPECT_NEAR(pan.GetTransform().LocalEulerAngles().x, 2.5f, 1e-3f);
    runtime.RunFor(0.5f);
    EXPECT_NEAR(pan.GetTransform().LocalEulerAngles().x, 20, 1e-3f);
    // At rest it stays where it is.
    runtime.GetInput().SetAcceleration({0, -0.75f, 0});
    // The turn adds up from frame to frame, so a tilt of zero stops it and does not bring the
    // camera back.
    runtime.RunFor(0.2f);
    EXPECT_NEAR(pan.GetTransform().LocalEulerAngles().x, 20, 1e-3f);
}

TEST_F(TiltTest, PanningMovesWithTheTiltWithinItsLimits) {
    // The first frame runs at the rest tilt, so the panning starts from 0.
    runtime.GetInput().SetAcceleration({0, -0.75f, 0});
    auto& pan = scene.CreateObject("bg").AddComponent<AccelerometerPanning>();
    pan.mMovementSpeed = 2;
    pan.mMovementAllowedInDirectionX = 0.5f;
    runtime.Step(kFrame);
    runtime.GetInput().SetAcceleration({1, -0.75f, 0});
    runtime.RunFor(0.1f);
    // Full tilt at speed 2 moves 2 units a second: 0.2 after 0.1 s, and the limit of 0.5 after a
    // quarter of a second.
    EXPECT_NEAR(pan.GetTransform().LocalPosition().x, 0.2f, 0.02f);
    runtime.RunFor(1);
    EXPECT_FLOAT_EQ(pan.GetTransform().LocalPosition().x, 0.5f);
    pan.stopPanning();
    runtime.RunFor(0.2f);
    // Stopping brings the object back to 0 although the device is still tilted.
    EXPECT_FLOAT_EQ(pan.GetTransform().LocalPosition().x, 0);
}

TEST_F(TiltTest, AnArrowAtTheEdgePointsAtAnObjectOutsideTheView) {
    runtime.GetScreen().SetSize(1920, 1080);
    auto& eye = scene.CreateObject("eye").AddComponent<engine::Camera>();
    auto& display = scene.CreateObject("display").AddComponent<engine::Camera>();
    display.orthographicSize = 5;
    auto& service = scene.CreateObject("trackers").AddComponent<OnScreenObjectTracker>();
    service.mTrackerObjectCamera = engine::WeakRef(eye);
    service.mTrackerDisplayCamera = engine::WeakRef(display);
    // The service makes its arrows through this function and renames them after their objects. The
    // renderer is needed, as hiding an arrow means turning it off.
    service.mTrackerArrowObject = [](engine::Scene& s) -> engine::SceneObject& {
        engine::SceneObject& arrow = s.CreateObject("arrow");
        arrow.AddComponent<engine::QuadRenderer>();
        return arrow;
    };
    engine::SceneObject& far = scene.CreateObject("Bin");
    far.GetTransform().SetPosition({12, 2, 0});
    service.createTrackerFor(far);
    engine::SceneObject* arrow = scene.Find("Tracker for Bin");
    ASSERT_NE(arrow, nullptr);
    const auto* tracker = arrow->GetComponent<TrackerArrow>();
    // Half the view's height is 5 and its half width 5 × 1920 / 1080 = 8.8889. The arrow stays 0.5
    // inside both, at 8.3889 and 4.5.
    EXPECT_NEAR(tracker->xBorder, 8.3888889f, 1e-5f);
    EXPECT_NEAR(tracker->yBorder, 4.5f, 1e-6f);
    EXPECT_NEAR(arrow->GetTransform().Position().x, 8.3888889f, 1e-5f);
    // The object is at (12, 2), so x is held at the border while y, within 4.5, is kept.
    EXPECT_NEAR(arrow->GetTransform().Position().y, 2, 1e-6f);
    // The angle is taken from the arrow's own place at the same height, so it points straight to
    // the right. Taken from the middle of the view it would slant.
    EXPECT_NEAR(arrow->GetTransform().EulerAngles().z, 270, 1e-3f);
    // No frame has run since the tracker was made, so the arrow has to be placed and visible at
    // once.
    EXPECT_TRUE(arrow->GetComponent<engine::QuadRenderer>()->Enabled());
    // In view, the arrow hides; once its object goes, so does the arrow.
    far.GetTransform().SetPosition({1, 1, 0});
    runtime.Step(kFrame);
    EXPECT_FALSE(arrow->GetComponent<engine::QuadRenderer>()->Enabled());
    service.removeTrackerFor(far);
    // The arrow is looked for after a frame, by which time its removal has to be done.
    runtime.Step(kFrame);
    EXPECT_EQ(scene.Find("Tracker for Bin"), nullptr);
}

TEST(TrackerAngleTest, TheArrowTurnsTowardsItsObject) {
    struct Case {
        engine::Vec2 target;
        float angle;
    };
    // Angles start at 0 for straight up and grow anticlockwise: left is 90, down 180 and right
    // 270. They stay from 0 up to 360, so up and to the right is 315 and not -45.
    for (const Case c :
         {Case{{0, 3}, 0}, Case{{0, -3}, 180}, Case{{-3, 0}, 90}, Case{{3, 0}, 270},
          Case{{-2, 2}, 45}, Case{{-2, -2}, 135}, Case{{2, -2}, 225}, Case{{2, 2}, 315}})
        EXPECT_FLOAT_EQ(TrackerArrow::AngleTowards({0, 0}, c.target), c.angle)
            << c.target.x << ", " << c.target.y;
}

}  // namespace
}  // namespace fairo
