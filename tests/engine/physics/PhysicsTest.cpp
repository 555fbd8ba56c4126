/*
 * Runs small 2D scenes through the real runtime and checks motion, contacts and the tie between
 * bodies and transforms. Objects with a Rigidbody2D move, colliders without one are static, and a
 * collider on a child joins the body of its parent. The simulation advances in fixed steps of 0.02
 * s fed by scaled frame time, and the expected numbers are worked out from that step. ContactLog
 * components record enter callbacks, which handlers may answer by destroying or disabling what
 * they touched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Notes every contact its object hears of, by the other object's name.
struct ContactLog : Component {
    std::vector<std::string> collisions;
    std::vector<std::string> triggers;
    void OnCollisionEnter2D(const Collision2D& c) override {
        collisions.push_back(c.other.Object().Name());
    }
    void OnTriggerEnter2D(Collider2D& other) override { triggers.push_back(other.Object().Name()); }
};

class PhysicsTest : public ::testing::Test {
  protected:
    // Having no rigidbody, the ground is static; the box is 1 high and centred on the origin.
    SceneObject& Ground() {
        SceneObject& ground = scene.CreateObject("ground");
        ground.AddComponent<BoxCollider2D>(Vec2{20, 1});  // top at y = 0.5
        return ground;
    }
    SceneObject& Ball(std::string name, Vec3 at, float radius = 0.5f) {
        SceneObject& ball = scene.CreateObject(std::move(name));
        ball.GetTransform().SetPosition(at);
        ball.AddComponent<Rigidbody2D>();
        ball.AddComponent<CircleCollider2D>(radius);
        return ball;
    }
    float Y(const SceneObject& o) const { return o.GetTransform().Position().y; }

    // Has to be declared before the scene and physics references, which are taken from it during
    // construction.
    Runtime runtime{{.dataDir = ::testing::TempDir(), .seed = 1, .echoLog = false}};
    Scene& scene = runtime.CurrentScene();
    Physics2D& physics = runtime.GetService<Physics2D>();
};

TEST_F(PhysicsTest, BoxFallsAndComesToRestOnTheGround) {
    Ground();
    SceneObject& box = scene.CreateObject("box");
    box.GetTransform().SetPosition({0, 4, 0});
    box.AddComponent<Rigidbody2D>();
    box.AddComponent<BoxCollider2D>();
    runtime.RunFor(0.3f);
    EXPECT_LT(Y(box), 4 - 0.3f);  // falling under the default gravity
    runtime.RunFor(3);
    // The ground's top at 0.5 plus half of the default box, 0.5, gives 1.0.
    EXPECT_NEAR(Y(box), 1.0f, 0.02f);
    EXPECT_NEAR(box.GetComponent<Rigidbody2D>()->Velocity().y, 0, 0.01f);
}

TEST_F(PhysicsTest, StepsAreFixedAndFollowTheScaledFrameTime) {
    struct Case {
        float frame;
        float timeScale;
        float seconds;
        long steps;
    };
    // A frame of 1/60 s is shorter than a step, so some frames take no step and the remainder must
    // carry over: 60 frames make 50 steps. Losing the remainder would lower the count.
    for (const Case c : {Case{kFrame, 1, 1, 50}, Case{1 / 30.0f, 1, 1, 50},
                         Case{kFrame, 0.5f, 1, 25}, Case{kFrame, 0, 2, 0}}) {
        Runtime r({.dataDir = ::testing::TempDir(), .echoLog = false});
        auto& p = r.GetService<Physics2D>();
        r.GetClock().SetTimeScale(c.timeScale);
        r.RunFor(c.seconds, c.frame);
        EXPECT_EQ(p.StepCount(), c.steps) << c.frame << " s frames at scale " << c.timeScale;
    }
}

TEST_F(PhysicsTest, TimeScaleZeroFreezesBodiesWhereTheyAre) {
    SceneObject& ball = Ball("ball", {0, 5, 0});
    runtime.RunFor(0.5f);
    const float y = Y(ball);
    runtime.GetClock().SetTimeScale(0);
    runtime.RunFor(1);
    // An exact comparison is meant: with time stopped no step runs, so nothing may write a
    // slightly different position.
    EXPECT_EQ(Y(ball), y);
    runtime.GetClock().SetTimeScale(1);
    runtime.RunFor(0.2f);
    EXPECT_LT(Y(ball), y);
}

TEST_F(PhysicsTest, GravityAndGravityScaleSetTheFall) {
    physics.SetGravity({0, -20});
    // The balls stand 5 units apart with a radius of 0.5, so none touches another and each falls
    // by gravity alone.
    SceneObject& full = Ball("full", {0, 0, 0});
    SceneObject& half = Ball("half", {5, 0, 0});
    SceneObject& floating = Ball("floating", {10, 0, 0});
    half.GetComponent<Rigidbody2D>()->SetGravityScale(0.5f);
    floating.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    // Each step adds to the velocity first and then moves, so n steps of h fall g × h² × n(n+1)/2:
    // 20 × 0.0004 × 1275 = 10.2, and half of that at gravity scale 0.5.
    runtime.RunFor(1);
    // Semi-implicit Euler over 50 steps falls a little more than g t² / 2.
    EXPECT_NEAR(Y(full), -10.2f, 0.1f);
    EXPECT_NEAR(Y(half), -5.1f, 0.05f);
    EXPECT_EQ(Y(floating), 0);
}

TEST_F(PhysicsTest, ForceActsForOneStepAndImpulseAtOnce) {
    physics.SetGravity({0, 0});
    SceneObject& ball = Ball("ball", {0, 0, 0});
    auto& body = *ball.GetComponent<Rigidbody2D>();
    body.SetMass(2);
    runtime.Step(Physics2D::kFixedStep);  // attaches the collider

    body.AddForce({0, 100});
    // A force is only stored until the next step, so the velocity has not changed yet.
    EXPECT_EQ(body.Velocity().y, 0);
    runtime.Step(Physics2D::kFixedStep);
    // 100 / 2 × 0.02 = 1.
    EXPECT_NEAR(body.Velocity().y, 100 / 2.0f * Physics2D::kFixedStep, 1e-4f);
    // A second step without a new force must leave the velocity at 1; a force that was kept would
    // raise it to 2.
    runtime.Step(Physics2D::kFixedStep);
    EXPECT_NEAR(body.Velocity().y, 1.0f, 1e-4f);

    // An impulse is divided by the mass and applied without a step: 4 / 2 = 2.
    body.AddImpulse({4, 0});
    EXPECT_NEAR(body.Velocity().x, 2.0f, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodiesMoveByVelocityAndFollowTeleports) {
    SceneObject& mover = scene.CreateObject("mover");
    auto& body = mover.AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
    mover.AddComponent<BoxCollider2D>();
    body.SetVelocity({-1.5f, 0});
    runtime.RunFor(2);
    EXPECT_NEAR(mover.GetTransform().Position().x, -3.0f, 1e-3f);
    EXPECT_EQ(Y(mover), 0);  // no gravity on kinematic bodies

    // Writing the transform moves the body but keeps its velocity, so another second leads from 20
    // to 18.5 and not onwards from the old place.
    mover.GetTransform().SetPosition({20, 1, 0});
    runtime.RunFor(1);
    EXPECT_NEAR(mover.GetTransform().Position().x, 18.5f, 1e-3f);
    EXPECT_NEAR(Y(mover), 1, 1e-6f);
}

TEST_F(PhysicsTest, StaticCollidersFollowTheirTransform) {
    SceneObject& ground = Ground();
    SceneObject& ball = Ball("ball", {0, 3, 0});
    // The top of the ground is now at -1.5, so the ball with radius 0.5 rests at -1.0. Had the
    // collider stayed behind, it would rest at 1.0.
    ground.GetTransform().SetPosition({0, -2, 0});
    runtime.RunFor(3);
    EXPECT_NEAR(Y(ball), -1.0f, 0.02f);
}

TEST_F(PhysicsTest, CollisionEnterReachesBothObjectsOnceAfterTheStep) {
    SceneObject& ground = Ground();
    SceneObject& ball = Ball("ball", {0, 2, 0});
    auto& groundLog = ground.AddComponent<ContactLog>();
    auto& ballLog = ball.AddComponent<ContactLog>();
    runtime.RunFor(3);
    // A whole-list comparison also proves that neither settling nor resting on the ground reports
    // a second enter.
    EXPECT_EQ(groundLog.collisions, std::vector<std::string>{"ball"});
    EXPECT_EQ(ballLog.collisions, std::vector<std::string>{"ground"});
    EXPECT_TRUE(ballLog.triggers.empty());
}

TEST_F(PhysicsTest, TriggersReportExactlyOneEnterAndLetBodiesThrough) {
    SceneObject& gate = scene.CreateObject("gate");
    gate.AddComponent<BoxCollider2D>(Vec2{4, 1}).SetTrigger(true);
    auto& gateLog = gate.AddComponent<ContactLog>();
    SceneObject& ball = Ball("ball", {0, 3, 0}, 0.25f);
    auto& ballLog = ball.AddComponent<ContactLog>();
    runtime.RunFor(2);
    // A gate that blocked the ball would hold it at 0.75, its top at 0.5 plus the radius of 0.25.
    EXPECT_LT(Y(ball), -3);
    EXPECT_EQ(gateLog.triggers, std::vector<std::string>{"ball"});
    EXPECT_EQ(ballLog.triggers, std::vector<std::string>{"gate"});
    EXPECT_TRUE(gateLog.collisions.empty());
    EXPECT_TRUE(ballLog.collisions.empty());
}

TEST_F(PhysicsTest, ChildCollidersShapeTheParentBodyAndReportToBoth) {
    // A kinematic platform made of two child boxes with a gap between them.
    SceneObject& platform = scene.CreateObject("platform");
    platform.GetTransform().SetPosition({0, 0, 0});
    platform.AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
    auto& platformLog = platform.AddComponent<ContactLog>();
    SceneObject& left = scene.CreateObject("left", &platform);
    // The left box covers x = -3 to -1 and the right one 1 to 3, which leaves a gap 2 wide around
    // the origin.
    left.GetTransform().SetLocalPosition({-2, 0, 0});
    left.AddComponent<BoxCollider2D>(Vec2{2, 1});
    auto& leftLog = left.AddComponent<ContactLog>();
    SceneObject& right = scene.CreateObject("right", &platform);
    right.GetTransform().SetLocalPosition({2, 0, 0});
    right.AddComponent<BoxCollider2D>(Vec2{2, 1});

    SceneObject& onLeft = scene.CreateObject("onLeft");
    onLeft.GetTransform().SetPosition({-2, 2, 0});
    onLeft.AddComponent<Rigidbody2D>();
    onLeft.AddComponent<BoxCollider2D>();
    // With a diameter of 0.8 the ball fits through the gap; one shape spanning both children would
    // catch it.
    SceneObject& throughGap = Ball("throughGap", {0, 2, 0}, 0.4f);
    runtime.RunFor(2);
    EXPECT_NEAR(Y(onLeft), 1.0f, 0.02f);
    EXPECT_LT(Y(throughGap), -2);
    EXPECT_EQ(left.GetComponent<BoxCollider2D>()->AttachedRigidbody(),
              platform.GetComponent<Rigidbody2D>());
    // The contact is heard by the child that owns the collider and by the parent that owns the
    // body, once each.
    EXPECT_EQ(leftLog.collisions, std::vector<std::string>{"onLeft"});
    EXPECT_EQ(platformLog.collisions, std::vector<std::string>{"onLeft"});

    // Moving the platform moves its shapes; friction drags the box along and it stays on top.
    platform.GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    runtime.RunFor(1);
    EXPECT_NEAR(left.GetTransform().Position().x, -1.0f, 1e-3f);
    // The box started at x = -2 and the platform moves by 1, so passing -1.5 means that friction
    // carried it more than half the way.
    EXPECT_GT(onLeft.GetTransform().Position().x, -1.5f);
    EXPECT_NEAR(Y(onLeft), 1.0f, 0.02f);
}

TEST_F(PhysicsTest, HandlersMayDestroyAndDisableWhatTheyTouch) {
    // The ground destroys whatever lands on it; the second ball loses its body on contact.
    struct Crusher : Component {
        void OnCollisionEnter2D(const Collision2D& c) override {
            // Either branch takes the body away while its contact is still being reported, one by
            // destroying the object and the other by disabling the component.
            if (c.other.Object().Name() == "doomed")
                GetRuntime().Destroy(c.other.Object());
            else
                c.other.Object().GetComponent<Rigidbody2D>()->SetEnabled(false);
        }
    };
    SceneObject& ground = Ground();
    ground.AddComponent<Crusher>();
    Ball("doomed", {-3, 2, 0});
    SceneObject& stopped = Ball("stopped", {3, 2, 0});
    runtime.RunFor(2);
    EXPECT_EQ(scene.Find("doomed"), nullptr);
    // Without its body the ball's collider stands alone, static where it stopped.
    const float y = Y(stopped);
    // The tolerance is wider than for a resting body, because the ball freezes wherever the step
    // of first contact left it.
    EXPECT_NEAR(y, 1.0f, 0.1f);
    runtime.RunFor(1);
    // Exact equality: a collider without an active body is no longer moved by the simulation.
    EXPECT_EQ(Y(stopped), y);
    EXPECT_EQ(stopped.GetComponent<CircleCollider2D>()->AttachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace engine
