// Delays, calls and the three containers: when they complete, in which frame step, how often.
#include <string>
#include <vector>

#include "ActionFixture.h"
#include "framework/CCallFunc.h"
#include "framework/CCallFuncWithObj.h"
#include "framework/CDelayTime.h"
#include "framework/CMoveTo.h"
#include "framework/CRepeat.h"
#include "framework/CSequence.h"
#include "framework/CSpawnAction.h"

namespace framework::test {
namespace {

using engine::SceneObject;

// Frames of an eighth of a second add up exactly in floats.
constexpr float kEighth = 0.125f;

class ActionCoreTest : public ActionFixture {};

TEST_F(ActionCoreTest, DelayThenCallCompletesInTheFrameTheDelayEnds) {
    SceneObject& holder = object("holder");
    long calledInFrame = -1;
    long completedInFrame = -1;
    // The returned sequence holds a delay followed by the call, so the callback fires as soon as
    // the delay hands over.
    CSequence& sequence = CCallFunc::createCallAfterDelay(
        holder, [&] { calledInFrame = runtime.GetClock().FrameCount(); }, 0.5f);
    // Recording the frame of completion separately shows that the sequence does not finish one
    // frame later than its last child.
    sequence.internalAnimationCallBack = [&](CAction&) {
        completedInFrame = runtime.GetClock().FrameCount();
    };
    sequence.runAction();

    // The delay of 0.5 s is four frames of 0.125 s, so after three nothing may have been called.
    frames(3, kEighth);
    EXPECT_EQ(calledInFrame, -1);
    frames(1, kEighth);
    EXPECT_EQ(calledInFrame, 4);
    EXPECT_EQ(completedInFrame, 4);
}

TEST_F(ActionCoreTest, SequenceOfCallsRunsThemInOrderInsideRunAction) {
    SceneObject& holder = object("holder");
    SceneObject& passed = object("passed");
    std::vector<std::string> calls;
    CCallFunc& first = CCallFunc::create(holder, [&] { calls.push_back("first"); });
    first.animationCompleteCallBack += [&] {
        calls.push_back("first, added");
    };
    // One call action has three listeners: the function given to create, the one added to its
    // completion, and this one, which receives the holder. They are expected to run in that order.
    first.actionWithCallBack(
        [&](SceneObject& sender) { calls.push_back("sender " + sender.Name()); });
    CCallFuncWithObj& second = holder.AddComponent<CCallFuncWithObj>();
    second.actionWithCallBack([&](SceneObject* obj) { calls.push_back("with " + obj->Name()); },
                              passed.Handle());
    CSequence& sequence = CSequence::create(holder, {first, second});
    int completions = 0;
    countCompletions(sequence, completions);

    // No frames are run in this test, so both calls and the completion have to happen before
    // runAction returns.
    sequence.runAction();

    EXPECT_EQ(calls,
              (std::vector<std::string>{"first", "first, added", "sender holder", "with passed"}));
    EXPECT_EQ(completions, 1);
}

TEST_F(ActionCoreTest, EmptyContainersNeverComplete) {
    SceneObject& holder = object("holder");
    // Completion is passed on from a child that finishes, and an empty container has no child to
    // do so. Putting an empty one into a sequence would therefore stop that sequence there.
    CSequence& sequence = CSequence::create(holder, {});
    CSpawnAction& spawn = holder.AddComponent<CSpawnAction>();
    spawn.actionWithActions({});
    int completions = 0;
    countCompletions(sequence, completions);
    countCompletions(spawn, completions);

    sequence.runAction();
    spawn.runAction();
    frames(10, kEighth);

    EXPECT_EQ(completions, 0);
}

TEST_F(ActionCoreTest, SpawnCompletesWithItsLastChildWhateverTheOrderAndAgainAfterARerun) {
    // The longest child stands first in one order and last in the other, so completing with the
    // child listed last would fail the first order. The longest delay, 0.5 s, ends in the fourth
    // frame.
    const std::vector<std::vector<float>> orders = {{0.5f, 0.125f, 0.25f}, {0.125f, 0.25f, 0.5f}};
    for (const auto& durations : orders) {
        SceneObject& holder = object("holder");
        ActionList children;
        for (float d : durations) children.push_back(CDelayTime::create(holder, d));
        CSpawnAction& spawn = holder.AddComponent<CSpawnAction>();
        spawn.actionWithActions(children);
        int completions = 0;
        countCompletions(spawn, completions);

        // The second run shows that the record of finished children starts afresh. Left over from
        // the first run, it would make the spawn complete too early or not at all.
        for (int run = 1; run <= 2; ++run) {
            spawn.runAction();
            frames(3, kEighth);
            EXPECT_EQ(completions, run - 1) << "run " << run;
            frames(1, kEighth);
            EXPECT_EQ(completions, run) << "run " << run;
        }
        // Extra frames after the last run catch a completion that is reported late or twice.
        frames(4, kEighth);
        EXPECT_EQ(completions, 2);
    }
}

TEST_F(ActionCoreTest, RepeatRunsItsActionLoopsPlusOneTimes) {
    struct Case {
        int loops;
        int runs;
    };
    // The number counts the repeats after the first run, so 0 still runs the action once and 2
    // runs it three times.
    for (const Case c : {Case{0, 1}, Case{2, 3}}) {
        SceneObject& holder = object("holder");
        int runs = 0;
        CSequence& inner = CCallFunc::createCallAfterDelay(
            holder, [&] { ++runs; }, kEighth);
        CRepeat& repeat = holder.AddComponent<CRepeat>();
        repeat.actionWithAction(inner, c.loops);
        int completions = 0;
        countCompletions(repeat, completions);

        repeat.runAction();
        // Each inner run lasts exactly one frame, so this stops one run short of the end. With a
        // single run it is zero frames, and the repeat must not have completed right at its start.
        frames(c.runs - 1, kEighth);
        EXPECT_EQ(completions, 0) << "loops " << c.loops;
        frames(1, kEighth);
        EXPECT_EQ(completions, 1) << "loops " << c.loops;
        frames(5, kEighth);
        EXPECT_EQ(runs, c.runs) << "loops " << c.loops;
        EXPECT_EQ(completions, 1) << "loops " << c.loops;
    }
}

TEST_F(ActionCoreTest, EndlessRepeatStopsOnlyAtCompleteActionAndCompletesOnce) {
    SceneObject& holder = object("holder");
    int runs = 0;
    CSequence& inner = CCallFunc::createCallAfterDelay(
        holder, [&] { ++runs; }, kEighth);
    CRepeat& repeat = holder.AddComponent<CRepeat>();
    // A loop count of -1 repeats without end, so only completeAction can finish it.
    repeat.actionWithAction(inner, -1);
    int completions = 0;
    countCompletions(repeat, completions);

    repeat.runAction();
    // One run per frame: a finished run starts the next one without losing a frame, so 20 frames
    // give 20 runs.
    frames(20, kEighth);
    EXPECT_EQ(runs, 20);
    EXPECT_EQ(completions, 0);

    repeat.completeAction();
    EXPECT_EQ(completions, 1);
    // The inner action was left running; its next completion must not complete the repeat again.
    frames(3, kEighth);
    // The run already under way ends and makes 21. The finished repeat does not start another, so
    // the remaining frames add nothing.
    EXPECT_EQ(runs, 21);
    EXPECT_EQ(completions, 1);
}

TEST_F(ActionCoreTest, PausingASequencePausesOnlyItsRunningChild) {
    SceneObject& holder = object("holder");
    CDelayTime& first = CDelayTime::create(holder, 0.25f);
    CDelayTime& second = CDelayTime::create(holder, 0.25f);
    CSequence& sequence = CSequence::create(holder, {first, second});
    sequence.runAction();
    frames(1, kEighth);

    sequence.pauseAction();
    // Eight frames are twice as long as both delays together, so a pause that failed to hold would
    // have finished the sequence.
    frames(8, kEighth);
    EXPECT_EQ(first.meState, ActionState::ActionPause);
    EXPECT_EQ(second.meState, ActionState::ActionNotRunning);

    // No time is made up: one more frame finishes the first delay. The second, started from
    // the first's step, is stepped later in that same frame (it was attached after it).
    sequence.resumeAction();
    frames(1, kEighth);
    EXPECT_EQ(first.meState, ActionState::ActionComplete);
    EXPECT_EQ(second.meState, ActionState::ActionRun);
    // The second delay already received 0.125 s in the frame that started it, so a single further
    // frame completes its 0.25 s.
    frames(1, kEighth);
    EXPECT_EQ(second.meState, ActionState::ActionComplete);
}

TEST_F(ActionCoreTest, MissingTargetIsLoggedAndHoldsItsSequenceAtThatChild) {
    SceneObject& holder = object("holder");
    SceneObject& gone = object("gone");
    CMoveTo& move = CMoveTo::create(holder, gone.Handle(), {10, 0}, kEighth);
    bool called = false;
    CCallFunc& call = CCallFunc::create(holder, [&] { called = true; });
    CSequence& sequence = CSequence::create(holder, {move, call});
    // The target disappears after the sequence was built but before it runs, so the handle held by
    // the move no longer leads to an object. The frame that follows lets the destruction take
    // effect.
    runtime.Destroy(gone);
    frames(1, kEighth);

    sequence.runAction();
    frames(10, kEighth);

    EXPECT_TRUE(loggedMissingTarget());
    // The move never enters its running state and so never completes, which is why the sequence
    // does not get to the call behind it.
    EXPECT_EQ(move.meState, ActionState::ActionNotRunning);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace framework::test
