/*
 * Checks delayed, repeated, conditional and posted calls by running whole frames of a Runtime and
 * counting what ran. Each call is tied to an owner object and is dropped once that owner is gone.
 * Within a frame, posted results and updates come before destruction, and so do end-of-frame
 * waits, so an owner marked for destruction still receives calls in that same frame. RunFor takes
 * the total time and, optionally, the length of each step.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

RuntimeOptions QuietOptions() {
    return {.dataDir = std::filesystem::temp_directory_path() / "fairo-scheduler",
            .echoLog = false};
}

class SchedulerTest : public ::testing::Test {
  protected:
    // The runtime is declared before the owner because members are initialised in that order and
    // the owner is made in its scene.
    Runtime rt{QuietOptions()};
    SceneObject& owner = rt.CurrentScene().CreateObject("owner");
};

TEST_F(SchedulerTest, DelayRunsOnceWhenDue) {
    int calls = 0;
    rt.GetScheduler().After(owner, 0.5f, [&] { ++calls; });
    // The checks fall at 0.45 and 0.55 seconds, one step either side of the 0.5 second delay, so
    // rounding in the summed steps cannot change the result.
    rt.RunFor(0.45f, 0.05f);
    EXPECT_EQ(calls, 0);
    rt.RunFor(0.1f, 0.05f);
    EXPECT_EQ(calls, 1);
    rt.RunFor(1.0f, 0.05f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, DelayedCallOfDestroyedOwnerNeverRuns) {
    bool ran = false;
    SceneObject& doomed = rt.CurrentScene().CreateObject("doomed");
    // One step of 0.016 does not reach this 0.1 second delay, so the first time ran is set it
    // comes from the end-of-frame wait.
    rt.GetScheduler().After(doomed, 0.1f, [&] { ran = true; });
    rt.GetScheduler().AtEndOfFrame(doomed, [&] { ran = true; });
    rt.Destroy(doomed);
    // The end-of-frame wait of this very frame still runs: destruction comes after it.
    rt.Step(0.016f);
    EXPECT_TRUE(ran);
    ran = false;
    rt.RunFor(1.0f);
    EXPECT_FALSE(ran);
}

TEST_F(SchedulerTest, TimeScaleZeroFreezesScaledDelaysOnly) {
    int scaled = 0, unscaled = 0;
    rt.GetScheduler().After(owner, 0.2f, [&] { ++scaled; });
    rt.GetScheduler().After(
        owner, 0.2f, [&] { ++unscaled; }, TimeKind::Unscaled);
    // The unscaled delay runs out while the scale is zero. The scaled one gathers no time then and
    // still needs its full 0.2 seconds afterwards, which the 0.25 second run covers.
    rt.GetClock().SetTimeScale(0);
    rt.RunFor(2.0f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    rt.GetClock().SetTimeScale(1);
    rt.RunFor(0.25f);
    EXPECT_EQ(scaled, 1);
}

TEST_F(SchedulerTest, NamedCallsCancelAndRepeat) {
    int ticks = 0, once = 0;
    Scheduler& s = rt.GetScheduler();
    // The first tick comes after 0.1 seconds and the next ones 0.1 apart, so 0.55 seconds hold the
    // ticks at 0.1 to 0.5, five in all, and end midway before the sixth.
    s.InvokeRepeating(owner, "Tick", 0.1f, 0.1f, [&] { ++ticks; });
    s.Invoke(owner, "Once", 0.3f, [&] { ++once; });
    EXPECT_TRUE(s.IsInvoking(owner, "Once"));
    rt.RunFor(0.55f, 0.01f);
    EXPECT_EQ(ticks, 5);
    s.CancelInvoke(owner, "Tick");
    EXPECT_FALSE(s.IsInvoking(owner, "Tick"));
    rt.RunFor(1.0f, 0.01f);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(once, 1);
    // A call that has run no longer counts as pending, just like a cancelled one.
    EXPECT_FALSE(s.IsInvoking(owner, "Once"));
}

TEST_F(SchedulerTest, EndOfFrameWaitRunsAfterLastUpdateStep) {
    std::vector<std::string> order;
    struct Stepper : Component {
        std::vector<std::string>* order;
        void OnUpdate() override {
            order->push_back("update");
            AtEndOfFrame([this] { order->push_back("end of frame"); });
        }
        void OnAfterUpdate() override { order->push_back("after update"); }
    };
    owner.AddComponent<Stepper>().order = &order;
    // A delay of 0 still waits for the timer part of the frame, so it lands after the updates and
    // not at the moment of this call.
    rt.GetScheduler().After(owner, 0, [&] { order.push_back("timer"); });
    rt.Step(0.016f);
    EXPECT_EQ(order, (std::vector<std::string>{"update", "timer", "after update", "end of frame"}));
}

TEST_F(SchedulerTest, WaitUntilRunsOnceConditionHolds) {
    bool ready = false;
    int ran = 0;
    // The condition is tested again as frames go by; once it holds, the action runs once, although
    // several more frames follow.
    rt.GetScheduler().WaitUntil(
        owner, [&] { return ready; }, [&] { ++ran; });
    rt.RunFor(0.1f);
    EXPECT_EQ(ran, 0);
    ready = true;
    rt.RunFor(0.1f);
    EXPECT_EQ(ran, 1);
}

TEST_F(SchedulerTest, PostedResultRunsOnMainThreadNextFrameWhileOwnerLives) {
    SceneObject& doomed = rt.CurrentScene().CreateObject("doomed");
    const auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::atomic<bool> doomedRan = false;
    // The worker takes handles by value rather than object references, so Post can be given an
    // owner that may be gone by the time the call is due.
    std::thread worker([&, owner = owner.Handle(), gone = doomed.Handle()] {
        rt.GetMainThreadQueue().Post(owner, [&] { ranOn = std::this_thread::get_id(); });
        rt.GetMainThreadQueue().Post(gone, [&] { doomedRan = true; });
    });
    worker.join();
    // A default thread id stands for no thread, so this shows that Post did not run the call on
    // the worker.
    EXPECT_EQ(ranOn, std::thread::id());
    rt.Destroy(doomed);
    rt.Step(0.016f);  // drains before the destruction step: the doomed owner still lives
    EXPECT_EQ(ranOn, mainThread);
    EXPECT_TRUE(doomedRan);

    doomedRan = false;
    SceneObject& later = rt.CurrentScene().CreateObject("later");
    // The handle is taken while the object lives and used after the step that destroys it, so the
    // posted call finds no owner and is dropped.
    auto handle = later.Handle();
    rt.Destroy(later);
    rt.Step(0.016f);
    std::thread([&] { rt.GetMainThreadQueue().Post(handle, [&] { doomedRan = true; }); }).join();
    rt.Step(0.016f);
    EXPECT_FALSE(doomedRan);
}

}  // namespace
}  // namespace engine
