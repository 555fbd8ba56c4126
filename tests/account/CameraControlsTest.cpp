// The map camera: its limits from the map bounds and the view, dragging, and the position the
// hub keeps across visits.
#include "account/CameraControls.h"

#include <gtest/gtest.h>

#include "HubFixture.h"
#include "account/LevelSelectionLogic.h"

namespace fairo {
namespace {

using engine::Vec2;
using engine::Vec3;

class CameraControlsTest : public testing::HubFixture {
  protected:
    // Builds a tagged camera in the current scene and runs one frame. Screen size, view size,
    // position and bounds are all set before that frame, because the limits are worked out from
    // them. The scene owns the returned component, so the reference is good only while that scene
    // is open.
    CameraControls& MakeCamera(int width, int height, float size, engine::Rect bounds,
                               Vec3 at = {0, 0, -10}) {
        runtime.GetScreen().SetSize(width, height);
        engine::SceneObject& object = runtime.CurrentScene().CreateObject("MainCamera");
        object.SetTag("MainCamera");
        object.GetTransform().SetPosition(at);
        object.AddComponent<engine::Camera>().orthographicSize = size;
        auto& controls = object.AddComponent<CameraControls>();
        controls.bounds = bounds;
        runtime.Step(testing::kFrame);
        return controls;
    }
    // Gives each pointer state a frame of its own, so the camera sees the press at the start point
    // before the move. The release is at the same point as the move and adds no distance.
    void Drag(Vec2 from, Vec2 by) {
        runtime.GetInput().PressPointer(from);
        runtime.Step(testing::kFrame);
        runtime.GetInput().MovePointer(from + by);
        runtime.Step(testing::kFrame);
        runtime.GetInput().ReleasePointer(from + by);
        runtime.Step(testing::kFrame);
    }
};

TEST_F(CameraControlsTest, LimitsComeFromTheAuthoredMapSizeAroundTheCornersCentre) {
    struct Case {
        int width, height;
        float size;
        engine::Rect bounds;
        // Two opposite corners of the map, not sizes: (-5, -8) and (15, 12) have their midpoint at
        // (5, 2).
        Vec2 sizeX, sizeY;
        float minX, maxX, minY, maxY;
    } cases[] = {
        // 540 x 960 at size 5: half the view is 2.8125 by 5.
        {540, 960, 5, {0, 0, 30, 20}, {-15, -10}, {15, 10}, -12.1875f, 12.1875f, -5, 5},
        // The authored rectangle's own place does not matter, only its size.
        {540, 960, 5, {100, 100, 30, 20}, {-15, -10}, {15, 10}, -12.1875f, 12.1875f, -5, 5},
        // The corners move the centre: here to (5, 2).
        {960, 540, 2.7f, {0, 0, 20, 10}, {-5, -8}, {15, 12}, -0.2f, 10.2f, -0.3f, 4.3f},
    };
    for (const Case& c : cases) {
        Open("Login");  // a fresh scene for each camera
        runtime.GetScreen().SetSize(c.width, c.height);
        engine::SceneObject& object = runtime.CurrentScene().CreateObject("MainCamera");
        object.AddComponent<engine::Camera>().orthographicSize = c.size;
        auto& controls = object.AddComponent<CameraControls>();
        controls.bounds = c.bounds;
        controls.sizeX = c.sizeX;
        controls.sizeY = c.sizeY;
        // The limits are worked out in this frame, so the fields above must be filled in first.
        runtime.Step(testing::kFrame);
        EXPECT_FLOAT_EQ(controls.mapX, c.bounds.width);
        EXPECT_FLOAT_EQ(controls.mapY, c.bounds.height);
        // Each limit is the centre plus or minus half the map, drawn in by half the view. In the
        // last case half the view is 2.7 high and 2.7 * 960 / 540 = 4.8 wide, so minX is 5 - 10 +
        // 4.8 = -0.2 and maxY is 2 + 5 - 2.7 = 4.3.
        EXPECT_NEAR(controls.minX, c.minX, 1e-4);
        EXPECT_NEAR(controls.maxX, c.maxX, 1e-4);
        EXPECT_NEAR(controls.minY, c.minY, 1e-4);
        EXPECT_NEAR(controls.maxY, c.maxY, 1e-4);
    }
}

TEST_F(CameraControlsTest, CameraStaysInsideTheMapAndCentresWhenTheViewIsWider) {
    // Starts outside the map on both axes, so each is pulled back to its nearest limit while z is
    // left as it was.
    CameraControls& camera = MakeCamera(540, 960, 5, {0, 0, 30, 20}, {40, -40, -10});
    EXPECT_NEAR(camera.GetTransform().Position().x, 12.1875f, 1e-4);
    EXPECT_FLOAT_EQ(camera.GetTransform().Position().y, -5);
    EXPECT_FLOAT_EQ(camera.GetTransform().Position().z, -10);

    // A landscape window shows more than this narrow map is wide.
    CameraControls& wide = MakeCamera(1600, 900, 5, {0, 0, 12, 20}, {3, 1, -10});
    // Half the view is 5 * 1600 / 900, about 8.89, against half a map of 6. The limits cross at
    // about 2.89 and -2.89, so x takes the centre, 0, while y still fits between -5 and 5 and
    // stays at 1.
    EXPECT_GT(wide.minX, wide.maxX);
    EXPECT_FLOAT_EQ(wide.GetTransform().Position().x, 0);
    EXPECT_FLOAT_EQ(wide.GetTransform().Position().y, 1);
}

TEST_F(CameraControlsTest, DragMovesTheViewAgainstTheFingerAlongItsAxesOnlyWhileMapTakesTaps) {
    CameraControls& camera = MakeCamera(540, 960, 5, {0, 0, 30, 20});
    camera.dragSpeed = 6;  // 0.1 units a pixel at 60 frames a second
    Drag({200, 400}, {30, -20});
    // 30 pixels right at 0.1 units each move the camera 3 left, and 20 down move it 2 up.
    EXPECT_NEAR(camera.GetTransform().Position().x, -3, 1e-3);
    EXPECT_NEAR(camera.GetTransform().Position().y, 2, 1e-3);

    camera.dragAxes = DragAxes::X;
    Drag({200, 400}, {-10, -10});
    // The view carries on from (-3, 2): 10 pixels left add 1 to x, and the vertical part of the
    // drag is dropped.
    EXPECT_NEAR(camera.GetTransform().Position().x, -2, 1e-3);
    EXPECT_NEAR(camera.GetTransform().Position().y, 2, 1e-3);

    auto& map = runtime.CurrentScene().CreateObject("Map").AddComponent<LevelSelectionLogic>();
    camera.map = engine::WeakRef(map);
    runtime.Step(testing::kFrame);  // the map starts interactable
    // Cleared after the map's first frame, so the drag meets this value. If the drag still
    // counted, x would go on to -1.
    map.IsInteractable = false;
    Drag({200, 400}, {-10, 0});
    EXPECT_NEAR(camera.GetTransform().Position().x, -2, 1e-3);
}

TEST_F(CameraControlsTest, HubKeepsTheCameraWhereTheLastBoothWasChosen) {
    // Stored before the hub opens, since the hub places its camera from this value.
    store.SetVector3("currentCamPos", {2, -3, 5});
    Open("Home");
    const engine::Transform& at = engine::Camera::Main(runtime.CurrentScene())->GetTransform();
    // Only x and y come from the stored vector; the camera keeps its own depth of -10 instead of
    // the stored 5.
    EXPECT_EQ(at.Position(), (Vec3{2, -3, -10}));

    TapBooth("VideoBooth");
    ASSERT_TRUE(Shown("Popup.VideoBooth"));
    // Choosing a booth stores the full position, so the depth of 5 written above is replaced by
    // -10. The hub scene is still open under the pop-up, which keeps the reference to its camera
    // usable.
    EXPECT_EQ(store.GetVector3("currentCamPos"), at.Position());
}

}  // namespace
}  // namespace fairo
