/*
 * Runs small 3D scenes through the real runtime and checks where bodies end up and which contacts
 * are reported. The fixture builds a static floor, balls with a rigidbody and trigger volumes
 * without one, and ContactLog components record what each object hears. Time moves only through
 * RunFor and Step, so a scene can be arranged or changed between runs. Expected positions follow
 * from the sizes and the fixed step of 1/60 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/physics/CapsuleCollider3D.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody3D.h"
#include "engine/physics/SphereCollider3D.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Notes every contact its object hears of, by the other object's name.
struct ContactLog : Component {
    std::vector<std::string> collisions;
    std::vector<std::string> triggers;
    void OnCollisionEnter(Collider3D& other) override {
        collisions.push_back(other.Object().Name());
    }
    void OnTriggerEnter(Collider3D& other) override { triggers.push_back(other.Object().Name()); }
};

class Physics3DTest : public ::testing::Test {
  protected:
    // No rigidbody is added, which makes the floor static. The box is 1 high and centred at -0.5.
    SceneObject& Floor() {
        SceneObject& floor = scene.CreateObject("floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider3D>(Vec3{20, 1, 20});  // top at y = 0
        return floor;
    }
    SceneObject& Ball(std::string name, Vec3 at, float radius = 0.5f) {
        SceneObject& ball = scene.CreateObject(std::move(name));
        ball.GetTransform().SetPosition(at);
        ball.AddComponent<Rigidbody3D>();
        ball.AddComponent<SphereCollider3D>(radius);
        return ball;
    }
    // A trigger without a rigidbody: it reports what enters but does not hold it up.
    SceneObject& Volume(std::string name, Vec3 at, Vec3 size) {
        SceneObject& volume = scene.CreateObject(std::move(name));
        volume.GetTransform().SetPosition(at);
        volume.AddComponent<BoxCollider3D>(size).SetTrigger(true);
        return volume;
    }
    static Vec3 At(const SceneObject& o) { return o.GetTransform().Position(); }

    // Members are initialized in the order they are declared, so the runtime has to come before
    // the two references taken from it.
    Runtime runtime{{.dataDir = ::testing::TempDir(), .seed = 1, .echoLog = false}};
    Scene& scene = runtime.CurrentScene();
    Physics3D& physics = runtime.GetService<Physics3D>();
};

TEST_F(Physics3DTest, ShapesFallAndComeToRestOnTheFloor) {
    Floor();
    SceneObject& box = scene.CreateObject("box");
    box.GetTransform().SetPosition({-3, 4, 0});
    box.AddComponent<Rigidbody3D>();
    box.AddComponent<BoxCollider3D>();
    SceneObject& ball = Ball("ball", {0, 4, 0});
    SceneObject& capsule = scene.CreateObject("capsule");
    capsule.GetTransform().SetPosition({3, 4, 0});
    // Frozen rotation keeps the capsule upright. Lying on its side it would rest at its radius,
    // 0.25, instead of at half its height, 0.75.
    capsule.AddComponent<Rigidbody3D>().SetFreezeRotation(true);
    capsule.AddComponent<CapsuleCollider3D>(0.25f, 1.5f);
    runtime.RunFor(0.3f);
    // Dropping 0.3 units in 0.3 s takes an acceleration of about 6.7 (2 × 0.3 / 0.09), so a body
    // that merely drifts down fails here.
    EXPECT_LT(At(box).y, 4 - 0.3f);  // falling under the default gravity
    runtime.RunFor(3);
    // Each resting on its lowest point: half the box, the ball's radius, half the capsule.
    EXPECT_NEAR(At(box).y, 0.5f, 0.03f);
    EXPECT_NEAR(At(ball).y, 0.5f, 0.03f);
    EXPECT_NEAR(At(capsule).y, 0.75f, 0.03f);
    for (const SceneObject* o : {&box, &ball, &capsule})
        EXPECT_NEAR(o->GetComponent<Rigidbody3D>()->Velocity().Length(), 0, 0.02f) << o->Name();
}

TEST_F(Physics3DTest, StepsAreFixedAndFollowTheScaledFrameTime) {
    struct Case {
        float frame;
        float timeScale;
        float seconds;
        long steps;
    };
    // The count depends on scaled time and not on the number of frames: 30 frames of 1/30 s take
    // two steps each and give 60, as do 60 frames of 1/60 s. At half scale, 60 frames fill only 30
    // steps, and at scale 0 none.
    for (const Case c : {Case{kFrame, 1, 1, 60}, Case{1 / 30.0f, 1, 1, 60}, Case{kFrame, 2, 1, 120},
                         Case{kFrame, 0.5f, 1, 30}, Case{kFrame, 0, 2, 0}}) {
        // A fresh runtime per case keeps the step count and any time left over from leaking into
        // the next case.
        Runtime r({.dataDir = ::testing::TempDir(), .echoLog = false});
        auto& p = r.GetService<Physics3D>();
        r.GetClock().SetTimeScale(c.timeScale);
        r.RunFor(c.seconds, c.frame);
        EXPECT_EQ(p.StepCount(), c.steps) << c.frame << " s frames at scale " << c.timeScale;
    }
}

TEST_F(Physics3DTest, ABodyWithoutGravityStaysWhereItWasCreatedUntilPushed) {
    SceneObject& ball = Ball("ball", {1, 2, 3});
    auto& body = *ball.GetComponent<Rigidbody3D>();
    body.SetUseGravity(false);
    runtime.RunFor(2);
    EXPECT_NEAR((At(ball) - Vec3{1, 2, 3}).Length(), 0, 1e-4f);
    // The body has been still for two seconds by now; turning gravity back on must set it moving
    // again.
    body.SetUseGravity(true);
    runtime.RunFor(0.5f);
    EXPECT_LT(At(ball).y, 2 - 0.5f);
}

TEST_F(Physics3DTest, AForceActsForOneStepAndAnAddedVelocityAtOnce) {
    SceneObject& ball = Ball("ball", {0, 0, 0});
    auto& body = *ball.GetComponent<Rigidbody3D>();
    // Without gravity, the force is the only thing that can change the velocity.
    body.SetUseGravity(false);
    body.SetMass(2);
    runtime.Step(kFrame);  // the body is in the world
    body.AddForce({120, 0, 240});
    runtime.Step(kFrame);
    // force / mass × step: (60, 0, 120) / 60.
    EXPECT_NEAR(body.Velocity().x, 1, 1e-4f);
    EXPECT_NEAR(body.Velocity().z, 2, 1e-4f);
    runtime.RunFor(0.5f);
    EXPECT_NEAR(body.Velocity().z, 2, 1e-4f);  // the force is spent
    // Mass plays no part here: 1 + 0.5 = 1.5 although the mass is 2, and the result is read back
    // without a step in between.
    body.AddVelocity({0.5f, 0, 0});
    EXPECT_NEAR(body.Velocity().x, 1.5f, 1e-5f);
}

TEST_F(Physics3DTest, DragSlowsAMovingBody) {
    SceneObject& ball = Ball("ball", {0, 0, 0});
    auto& body = *ball.GetComponent<Rigidbody3D>();
    body.SetUseGravity(false);
    // Drag is the share of velocity lost per second: 4 × (1 - 0.5) = 2. An exponential decay at
    // rate 0.5 would leave about 2.43 and miss the range.
    body.SetDrag(0.5f);
    body.SetVelocity({0, 0, 4});
    runtime.RunFor(1);
    // Half of the velocity is lost over a second.
    EXPECT_NEAR(body.Velocity().z, 2, 0.05f);
}

TEST_F(Physics3DTest, ATriggerEnteredOnceTellsBothObjectsOnceAndPushesNothing) {
    Floor();
    // The volume spans y = 1 to 2, so the ball starts clear above it and comes to rest clear below
    // it, passing through once.
    SceneObject& volume = Volume("bin", {0, 1.5f, 0}, {2, 1, 2});
    auto& volumeLog = volume.AddComponent<ContactLog>();
    SceneObject& ball = Ball("item", {0, 4, 0}, 0.25f);
    auto& ballLog = ball.AddComponent<ContactLog>();
    runtime.RunFor(3);
    EXPECT_EQ(volumeLog.triggers, std::vector<std::string>{"item"});
    EXPECT_EQ(ballLog.triggers, std::vector<std::string>{"bin"});
    // The ball fell through the volume to the floor, which it hit once.
    EXPECT_NEAR(At(ball).y, 0.25f, 0.03f);
    EXPECT_EQ(ballLog.collisions, std::vector<std::string>{"floor"});
    EXPECT_TRUE(volumeLog.collisions.empty());
}

TEST_F(Physics3DTest, AHandlerMayDestroyTheBodyThatEnteredIt) {
    SceneObject& volume = Volume("bin", {0, 1, 0}, {2, 1, 2});
    // Destroys the other object from inside the contact callback. Both balls fall from the same
    // height with the same radius, so they reach the volume together, and destroying the first
    // must not lose or break the report of the second.
    struct Catcher : Component {
        int caught = 0;
        void OnTriggerEnter(Collider3D& other) override {
            ++caught;
            other.GetRuntime().Destroy(other.Object());
        }
    };
    auto& catcher = volume.AddComponent<Catcher>();
    Ball("item", {0, 3, 0}, 0.25f);
    Ball("second", {0.5f, 3, 0}, 0.25f);
    runtime.RunFor(2);
    EXPECT_EQ(catcher.caught, 2);
    EXPECT_EQ(scene.Find("item"), nullptr);
    EXPECT_EQ(scene.Find("second"), nullptr);
}

TEST_F(Physics3DTest, ScaledVolumesAndMovedVolumesFollowTheirObjects) {
    // A volume too small and too far for the falling ball, until it is moved and scaled.
    SceneObject& volume = Volume("bin", {5, 1, 0}, {0.2f, 0.2f, 0.2f});
    auto& log = volume.AddComponent<ContactLog>();
    SceneObject& ball = Ball("item", {0, 3, 0}, 0.25f);
    // The ball hangs still until the volume has been moved, so the shapes are already in the world
    // when the change comes.
    ball.GetComponent<Rigidbody3D>()->SetUseGravity(false);
    runtime.RunFor(0.2f);
    volume.GetTransform().SetPosition({0.8f, 1, 0});
    volume.GetTransform().SetLocalScale({10, 10, 10});  // 2 units wide: reaches x = -0.2
    ball.GetComponent<Rigidbody3D>()->SetUseGravity(true);
    runtime.RunFor(1);
    EXPECT_EQ(log.triggers, std::vector<std::string>{"item"});
}

TEST_F(Physics3DTest, KinematicBodiesFollowTheirTransforms) {
    SceneObject& paddle = scene.CreateObject("paddle");
    paddle.AddComponent<Rigidbody3D>(BodyType3D::Kinematic);
    paddle.AddComponent<BoxCollider3D>(Vec3{1, 0.2f, 1});
    // This run puts the body into the world at the origin. The later move must then reach an
    // existing body, and a second of stepping must not write the old place back to the transform.
    runtime.RunFor(0.2f);
    paddle.GetTransform().SetPosition({0, 1, 0});
    runtime.RunFor(1);
    EXPECT_NEAR((At(paddle) - Vec3{0, 1, 0}).Length(), 0, 1e-5f);
}

}  // namespace
}  // namespace engine
