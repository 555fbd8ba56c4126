// The framework's geometry and pointer plumbing: angles, shuffled numbers, strict edges, the
// touch dispatcher's threshold and lifetime, the mouse-over sensor's shapes, the ray flag.
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "SpriteFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "framework/CDelayTime.h"
#include "framework/CommonData.h"
#include "framework/DeviceModelInfo.h"
#include "framework/MouseDownHandler.h"
#include "framework/MouseOverHandler.h"
#include "framework/TouchHandler.h"

namespace framework::test {
namespace {

using engine::Rect;
using engine::Vec2;

// Moves a simulated pointer over plain rectangles, scene objects and colliders and reads back what
// the framework reports. A test sets a move, press or release and then steps a frame, and that
// frame brings the input to the handlers, so a check made before it would see the old state. The
// two shared handlers are found through the scene and go away once nothing is registered with
// them, so their tests hold weak handles across those frames. The remaining tests call static
// helpers.
class PointerDispatchTest : public SpriteFixture {};

// Angles run counter-clockwise from the positive x axis and stay within 0 to 360, so (-1, -1)
// gives 225 and not -135.
TEST_F(PointerDispatchTest, AnglesFromTheOrigin) {
    struct Case {
        Vec2 to;
        float degrees;
    };
    const Case cases[] = {{{1, 0}, 0},    {{1, 1}, 45},   {{0, 1}, 90},
                          {{-1, 1}, 135}, {{-1, 0}, 180}, {{-1, -1}, 225},
                          {{0, -1}, 270}, {{1, -1}, 315}, {{0, 0}, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(CommonData::getAngle({0, 0}, c.to), c.degrees, 1e-4)
            << c.to.x << ", " << c.to.y;
    EXPECT_EQ(CommonData::getAngle({3, 4}, {3, 4}), 0);
}

TEST_F(PointerDispatchTest, ShuffledNumbers) {
    struct Case {
        int count;
        std::size_t expected;
    };
    // The bounds 1 and 5 are both included. A count of 0 gives the full range, and 9 is cut to the
    // five numbers there are.
    for (const Case c : {Case{0, 5}, Case{3, 3}, Case{5, 5}, Case{9, 5}}) {
        const auto numbers = CommonData::generateRandomNumbers(runtime.GetRandom(), 1, 5, c.count);
        EXPECT_EQ(numbers.size(), c.expected) << c.count;
        EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), numbers.size());
        EXPECT_TRUE(
            std::all_of(numbers.begin(), numbers.end(), [](int n) { return n >= 1 && n <= 5; }));
    }
    auto all = CommonData::generateRandomNumbers(runtime.GetRandom(), 1, 5);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(CommonData::generateRandomNumbers(runtime.GetRandom(), 5, 1).empty());
}

// One table serves the plain rectangle check, the hover check and the press check, so the three
// must agree that a point on an edge or corner is outside.
TEST_F(PointerDispatchTest, EdgesAreOutsideForEveryTest) {
    const Rect rect{0, 0, 2, 1};
    struct Case {
        Vec2 point;
        bool inside;
    };
    const Case cases[] = {{{1, 0.5f}, true},     {{0, 0.5f}, false}, {{2, 0.5f}, false},
                          {{1, 0}, false},       {{1, 1}, false},    {{0, 0}, false},
                          {{2.01f, 0.5f}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(CommonData::isRectContainsPoint(rect, c.point), c.inside)
            << c.point.x << ", " << c.point.y;
        move(c.point);
        frame();
        EXPECT_EQ(CommonData::isMouseTouchInsideRect(scene(), rect), c.inside);
        press(c.point);
        frame();
        EXPECT_EQ(CommonData::isMouseTouchDownInsideRect(scene(), rect), c.inside);
        frame();
        EXPECT_FALSE(CommonData::isMouseTouchDownInsideRect(scene(), rect));  // not this frame
        release(c.point);
        frame();
    }
    EXPECT_TRUE(CommonData::isRectContainsRect(rect, {0.5f, 0.25f, 1, 0.5f}));
    EXPECT_FALSE(CommonData::isRectContainsRect(rect, {0, 0.25f, 1, 0.5f}));

    engine::SceneObject& box = object("Box", {3, 3, 0});
    box.AddComponent<engine::BoxCollider2D>(Vec2{2, 2});
    // The collider is centred on the object: centre 3 less half of 2 puts the corner at (2, 2),
    // followed by width and height.
    EXPECT_EQ(CommonData::getBoundingBox(box), (Rect{2, 2, 2, 2}));
    move({3.5f, 3.5f});
    frame();
    EXPECT_TRUE(CommonData::isMouseTouchInsideObject(box));
    move({4, 3.5f});
    frame();
    EXPECT_FALSE(CommonData::isMouseTouchInsideObject(box));
}

TEST_F(PointerDispatchTest, TheScreenBoundaryAndTheDesignResolution) {
    // (1024 − 30, 768 − 40) pixels is (15.0625, 10.75) units from the centre.
    EXPECT_EQ(CommonData::getScreenBoundary(scene()), (Rect{-15.0625f, -10.75f, 30.125f, 21.5f}));
    EXPECT_EQ(CommonData::win_sz(scene()), (Vec2{1024, 768}));
    EXPECT_EQ(CommonData::widthRatio(scene()), 1);
    object("Common").AddComponent<CommonData>();
    EXPECT_EQ(CommonData::win_sz(scene()), (Vec2{1024, 768}));
    // A size passed to the component replaces the default, while the ratio keeps the value from
    // its first reading above.
    object("Common").AddComponent<CommonData>(Vec2{800, 600});
    EXPECT_EQ(CommonData::win_sz(scene()), (Vec2{800, 600}));
    EXPECT_EQ(CommonData::widthRatio(scene()), 1);  // not taken again
    // Each runtime has its own.
    engine::Runtime other({.dataDir = runtime.DataDir(), .echoLog = false});
    EXPECT_EQ(CommonData::win_sz(other.CurrentScene()), (Vec2{1024, 768}));
    EXPECT_EQ(DeviceModelInfo::GetCurrentDeviceType(), MyDeviceType::Android);
}

// Two actions sit on the holder, so taking off just the first one found would fail here. The
// lookup by CAction matches derived actions.
TEST_F(PointerDispatchTest, RemovingEveryActionOfAnObject) {
    engine::SceneObject& holder = object("Holder");
    CDelayTime::create(holder, 1);
    CDelayTime::create(holder, 2);
    holder.AddComponent<engine::BoxCollider2D>();
    CommonData::removeAllActionsFrom(holder);
    frame();
    EXPECT_EQ(holder.GetComponent<CAction>(), nullptr);
    EXPECT_NE(holder.GetComponent<engine::BoxCollider2D>(), nullptr);
}

// Records what the dispatcher tells it.
class Listener : public TouchHandlerDelegate {
  public:
    static std::string at(engine::Vec3 p) {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", p.x);
        return text;
    }
    bool touchBegan(engine::Vec3 p) override {
        calls.push_back("began " + at(p));
        // The test below expects moves and the end after this false, so the answer does not cut a
        // listener off.
        return false;
    }
    void touchMoved(engine::Vec3 p) override { calls.push_back("moved " + at(p)); }
    void touchEnded(engine::Vec3) override { calls.push_back("ended"); }
    std::vector<std::string> calls;
};

// A pixel is 0.03125 units. The distance is taken from the last reported position, not from the
// last frame: 0.02 is too short, 0.04 is reported although that step alone was 0.02, and 0.06 is
// again just 0.02 further. The release is reported without a move for the distance left over.
TEST_F(PointerDispatchTest, MovesGatherUntilTheyPassOnePixel) {
    auto& listener = object("Listener").AddComponent<Listener>();
    TouchHandler::sharedHandler(scene()).addTouchHandlerDelegate(listener);
    frame();
    press({0, 0});
    frame();
    move({0.02f, 0});
    frame();
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"began 0.00"}));
    move({0.04f, 0});
    frame();
    move({0.06f, 0});
    frame();  // 0.02 from the last report: not yet
    release({0.06f, 0});
    frame();
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"began 0.00", "moved 0.04", "ended"}));
}

TEST_F(PointerDispatchTest, TheDispatcherGoesWithItsLastListenerAndIsMadeAnew) {
    engine::SceneObject& first = object("First");
    TouchHandler& handler = TouchHandler::sharedHandler(scene());
    handler.addTouchHandlerDelegate(first.AddComponent<Listener>());
    EXPECT_EQ(&TouchHandler::sharedHandler(scene()), &handler);
    frame();
    // The weak handle outlives the object, whereas the handler reference dangles once the
    // dispatcher is gone.
    const auto gone = handler.Object().Handle();
    runtime.Destroy(first);
    frame();  // the listener goes at the end of this frame
    EXPECT_FALSE(gone.Empty());
    frame();  // the dispatcher finds no listener and goes
    EXPECT_TRUE(gone.Empty());
    EXPECT_TRUE(scene().FindAll("TouchHandler", true).empty());
    TouchHandler& fresh = TouchHandler::sharedHandler(scene());
    EXPECT_EQ(fresh.Object().Name(), "TouchHandler");
    EXPECT_EQ(scene().FindAll("TouchHandler", true).size(), 1u);
}

// Records the sensor's reports.
class Watcher : public MouseOverHandlerDelegate {
  public:
    void onMouseOverBegan(engine::SceneObject&) override { calls.push_back("began"); }
    void onMouseOverEnded(engine::SceneObject&) override { calls.push_back("ended"); }
    void onMouseOver(engine::SceneObject&) override { calls.push_back("over"); }
    std::vector<std::string> calls;
};

// The square is entered through its own edges but left through the circle around it, radius sqrt(1
// + 1) = 1.414, so a pointer near an edge does not flicker between the two states. The last step
// lies at sqrt(1.44 + 1) = 1.56 and is out.
TEST_F(PointerDispatchTest, RectanglesAreEnteredInsideAndLeftOutsideTheirCircle) {
    auto& watcher = object("Watcher").AddComponent<Watcher>();
    engine::SceneObject& square = object("Square");
    MouseOverHandler& sensor = MouseOverHandler::sharedHandler(scene());
    int senders = 0;
    ASSERT_TRUE(sensor.addObjectToSensor(
        square, engine::WeakRef(watcher), Vec2{2, 2},
        MouseOverHandler::CallBackWithSender([&senders](engine::SceneObject&) { ++senders; })));
    // The object is registered already, so this is refused, and the steps below show that the
    // square shape stays in force.
    EXPECT_FALSE(sensor.addObjectToSensor(square, engine::WeakRef(watcher), 1.0f));
    struct Step {
        Vec2 pointer;
        const char* call;  // nullptr: none
    };
    const Step steps[] = {
        {{1.2f, 0}, nullptr},    // inside the circle, outside the square
        {{0.9f, 0}, "began"},    // inside the square
        {{1.3f, 0}, "over"},     // out of the square, still in the circle (radius 1.414)
        {{1.2f, 1.0f}, "ended"}  // out of the circle
    };
    for (const Step& s : steps) {
        watcher.calls.clear();
        move(s.pointer);
        frame();
        EXPECT_EQ(watcher.calls,
                  s.call ? std::vector<std::string>{s.call} : std::vector<std::string>{})
            << s.pointer.x << ", " << s.pointer.y;
    }
    // The sender callback ran twice against three reports to the watcher, so it does not follow
    // them one for one.
    EXPECT_EQ(senders, 2);
    EXPECT_FALSE(sensor.isMouseOverAnyObject());
}

TEST_F(PointerDispatchTest, CirclesAndTheSensorsLifetime) {
    engine::SceneObject& ball = object("Ball", {5, 0, 0});
    MouseOverHandler& sensor = MouseOverHandler::sharedHandler(scene());
    int began = 0;
    // The watcher may be an empty reference when a callback is given. The pointer below is (0.9,
    // 0.3) from the centre, a distance of 0.95, within the radius of 1.
    sensor.addObjectToSensor(ball, {}, 1.0f, MouseOverHandler::CallBack([&began] { ++began; }));
    move({5.9f, 0.3f});
    frame();
    EXPECT_EQ(began, 1);
    EXPECT_TRUE(sensor.isMouseOverAnyObject());
    const auto handle = sensor.Object().Handle();
    // This was the last registered object, so the sensor's own object is gone two frames later.
    sensor.removeObjectFromSensor(ball);
    frame();
    frame();
    EXPECT_TRUE(handle.Empty());
}

// Back spans x from -2 to 2 and Front from 0.5 to 1.5, so both lie under (1, 0), and Front wins
// with its z of 1 against 5. At (-1, 0) just Back is hit, and at (9, 9) neither.
TEST_F(PointerDispatchTest, TheRayFlagHoldsOnlyOverTheNearestCollider) {
    engine::SceneObject& back = object("Back", {0, 0, 5});
    back.AddComponent<engine::BoxCollider2D>(Vec2{4, 4});
    auto& backFlag = back.AddComponent<MouseDownHandler>();
    engine::SceneObject& front = object("Front", {1, 0, 1});
    front.AddComponent<engine::BoxCollider2D>(Vec2{1, 1});
    auto& frontFlag = front.AddComponent<MouseDownHandler>();
    move({1, 0});
    frames(3, 1.0f / 60);
    EXPECT_TRUE(frontFlag.isMouseOver);
    EXPECT_FALSE(backFlag.isMouseOver);
    move({-1, 0});
    frame();
    EXPECT_FALSE(frontFlag.isMouseOver);
    EXPECT_TRUE(backFlag.isMouseOver);
    move({9, 9});
    frame();
    EXPECT_FALSE(backFlag.isMouseOver);
}

}  // namespace
}  // namespace framework::test
