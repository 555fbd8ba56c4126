// Easing wrappers: the curve values handed to the inner action, the exact end, pause, and the
// wrapper's own timing.
#include <string>
#include <vector>

#include "ActionFixture.h"
#include "framework/CDelayTime.h"
#include "framework/CEaseCubic.h"
#include "framework/CEaseElastic.h"
#include "framework/CEaseExponential.h"
#include "framework/CEaseNone.h"
#include "framework/CMoveTo.h"

namespace framework::test {
namespace {

using engine::SceneObject;
using engine::Vec3;

// Checks how easing wrappers drive an inner action: the wrapper keeps the time, bends the elapsed
// ratio through its curve and hands the result to the inner action as its completion. Most tests
// wrap a move, so the box's position shows the value handed over. The inner action is created
// first, then wrapped with actionWithAction, and only the wrapper is run. Completion, pausing and
// missing targets are checked through the same wrapper.
enum class Wrapper { None, Cubic, Exponential, Elastic };

const char* nameOf(Wrapper w) {
    switch (w) {
        case Wrapper::None:
            return "none";
        case Wrapper::Cubic:
            return "cubic";
        case Wrapper::Exponential:
            return "exponential";
        case Wrapper::Elastic:
            return "elastic";
    }
    // Reached only by a value outside the enum, since each case returns.
    return "";
}

class EaseActionTest : public ActionFixture {
  protected:
    // A wrapper of the given kind around a move of `box` from where it is to `end`, both on one
    // holder, as callers build them.
    CWrapperAction& easedMove(SceneObject& box, engine::Vec2 end, float duration, Wrapper kind,
                              EaseType type = EaseType::EaseIn) {
        // Inner action and wrapper share a holder separate from the box, so the box can be
        // destroyed without taking the actions along.
        SceneObject& holder = object("holder");
        CMoveTo& move = CMoveTo::create(holder, box.Handle(), end, duration);
        return wrap(holder, move, kind, type);
    }
    static CWrapperAction& wrap(SceneObject& holder, CAction& inner, Wrapper kind, EaseType type) {
        switch (kind) {
            case Wrapper::None: {
                auto& ease = holder.AddComponent<CEaseNone>();
                ease.actionWithAction(inner);
                return ease;
            }
            case Wrapper::Cubic: {
                auto& ease = holder.AddComponent<CEaseCubic>();
                ease.actionWithAction(inner, type);
                return ease;
            }
            case Wrapper::Exponential: {
                auto& ease = holder.AddComponent<CEaseExponential>();
                ease.actionWithAction(inner, type);
                return ease;
            }
            case Wrapper::Elastic: {
                auto& ease = holder.AddComponent<CEaseElastic>();
                ease.actionWithAction(inner, type);
                return ease;
            }
        }
        // A reference has to be returned, so a value outside the enum can only end in an
        // exception.
        throw std::logic_error("unknown wrapper");
    }
};

TEST_F(EaseActionTest, CurvesHandOverTheirValuesAtTheTimeRatio) {
    struct Case {
        Wrapper kind;
        EaseType type;
        float duration;
        // Shorter than the duration in every row, so the action is still running when it is
        // checked.
        float seconds;  // one frame of this length
        float expected;
        float tolerance;
    };
    using enum EaseType;
    // Worked examples: cubic EaseInOut at 0.375 of 0.5 s has ratio 0.75 and exponent 2, giving 1 -
    // 0.5 * (2 - 1.5)^2 = 0.875. Exponential EaseIn at ratio 0.5 gives 2^-5 - 0.001 = 0.03025, and
    // at 0 it must be exactly 0, which that formula alone would miss. Elastic EaseOut at 0.1 gives
    // 0.5 * sin(30 degrees) + 1 = 1.25; EaseIn at 0.9 is its mirror, 1 - 1.25 = -0.25.
    const std::vector<Case> cases = {
        {Wrapper::None, EaseIn, 1, 0.3f, 0.3f, 1e-6f},
        // The cubic exponent is the rate: t^2 at 0.5 s, linear at 1 s, t^0.5 at 2 s.
        {Wrapper::Cubic, EaseIn, 0.5f, 0.25f, 0.25f, 1e-6f},
        {Wrapper::Cubic, EaseOut, 0.5f, 0.25f, 0.70710677f, 1e-6f},
        {Wrapper::Cubic, EaseIn, 1, 0.3f, 0.3f, 1e-6f},
        {Wrapper::Cubic, EaseOut, 1, 0.3f, 0.3f, 1e-6f},
        {Wrapper::Cubic, EaseInOut, 1, 0.3f, 0.3f, 1e-6f},
        {Wrapper::Cubic, EaseInOut, 1, 0.7f, 0.7f, 1e-6f},
        {Wrapper::Cubic, EaseIn, 2, 0.5f, 0.5f, 1e-6f},
        {Wrapper::Cubic, EaseOut, 2, 0.5f, 0.0625f, 1e-6f},
        {Wrapper::Cubic, EaseInOut, 0.5f, 0.375f, 0.875f, 1e-6f},
        {Wrapper::Exponential, EaseIn, 1, 0.5f, 0.030250f, 1e-6f},
        {Wrapper::Exponential, EaseOut, 1, 0.5f, 0.96875f, 1e-6f},
        {Wrapper::Exponential, EaseInOut, 1, 0.5f, 0.5f, 1e-6f},
        {Wrapper::Exponential, EaseInOut, 1, 0, 0.00048828125f, 1e-9f},
        {Wrapper::Exponential, EaseIn, 1, 0, 0, 0},
        // Elastic swings past the ends.
        {Wrapper::Elastic, EaseOut, 1, 0.1f, 1.25f, 1e-4f},
        {Wrapper::Elastic, EaseIn, 1, 0.9f, -0.25f, 1e-4f},
        {Wrapper::Elastic, EaseInOut, 1, 0.5f, 0.5f, 1e-4f},
        {Wrapper::Elastic, EaseOut, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SceneObject& box = object("box");
        CWrapperAction& ease = easedMove(box, {10, 0}, c.duration, c.kind, c.type);
        ease.runAction();
        runtime.Step(c.seconds);
        const std::string label = std::string(nameOf(c.kind)) + " type " +
                                  std::to_string(static_cast<int>(c.type)) + " at " +
                                  std::to_string(c.seconds) + " of " + std::to_string(c.duration);
        EXPECT_NEAR(ease.mfInnerActionCompletion, c.expected, c.tolerance) << label;
        // The move runs from 0 to 10, so x is ten times the curve value, and so is the tolerance.
        // With elastic EaseOut at 0.1 the box stands at 12.5, beyond its end.
        EXPECT_NEAR(box.GetTransform().Position().x, 10 * c.expected, 10 * c.tolerance + 1e-6f)
            << label;
        EXPECT_EQ(ease.meState, ActionState::ActionRun) << label;
    }
}

TEST_F(EaseActionTest, CompletingStepLeavesTheInnerActionExactlyAtItsEnd) {
    // A line on which start + direction × distance misses the end in floats.
    const engine::Vec2 end{0.3f, 0.7f};
    for (Wrapper kind : {Wrapper::None, Wrapper::Cubic, Wrapper::Exponential, Wrapper::Elastic}) {
        for (EaseType type : {EaseType::EaseIn, EaseType::EaseOut, EaseType::EaseInOut}) {
            SceneObject& box = object("box", {1.1f, 2.2f, 3});
            CWrapperAction& ease = easedMove(box, end, 0.7f, kind, type);
            int completions = 0;
            countCompletions(ease, completions);
            ease.runAction();
            framesUntil([&] { return completions > 0; }, 0.1f);
            // Steps past the end, to show that completion is reported once and the box stays where
            // it is.
            frames(3, 0.1f);
            EXPECT_EQ(completions, 1) << nameOf(kind);
            // Exact comparison; z remains 3 because the move's end has only x and y.
            EXPECT_EQ(box.GetTransform().Position(), (Vec3{end.x, end.y, 3})) << nameOf(kind);
        }
    }
}

TEST_F(EaseActionTest, PausedWrapperFreezesTheInnerActionAndResumesWithoutCatchingUp) {
    SceneObject& box = object("box");
    // With a duration of 1 s the cubic curve is linear, so x is simply ten times the elapsed
    // seconds.
    CWrapperAction& ease = easedMove(box, {10, 0}, 1, Wrapper::Cubic, EaseType::EaseInOut);
    ease.runAction();
    frames(2, 0.125f);
    ease.pauseAction();
    // The pause lasts a full second, as long as the whole action; had that time been counted, the
    // move would be finished on resuming.
    frames(8, 0.125f);
    EXPECT_NEAR(box.GetTransform().Position().x, 2.5f, 1e-5f);
    ease.resumeAction();
    // 0.25 s before the pause and 0.25 s after it make half the way, x = 5.
    frames(2, 0.125f);
    EXPECT_NEAR(box.GetTransform().Position().x, 5, 1e-5f);
}

TEST_F(EaseActionTest, WrapperKeepsTheDurationTheInnerActionHadWhenWrapped) {
    SceneObject& box = object("box");
    CWrapperAction& ease = easedMove(box, {10, 0}, 0.5f, Wrapper::None);
    CAction& inner = *ease.mTargetAction.handle().Get();
    // Changed after wrapping: the wrapper must still finish after its own 0.5 s, four frames of
    // 0.125 s, and the box must reach the end although the inner duration now says 5 s.
    inner._duration = 5;
    ease.runAction();
    frames(4, 0.125f);
    EXPECT_EQ(ease.meState, ActionState::ActionComplete);
    EXPECT_EQ(box.GetTransform().Position().x, 10);
}

TEST_F(EaseActionTest, WithoutAnInnerActionNothingRunsAndWithAMissingTargetItStillCompletes) {
    SceneObject& holder = object("holder");
    // Run without any actionWithAction call, so it has nothing to drive and must stay not running.
    CEaseNone& empty = holder.AddComponent<CEaseNone>();
    empty.runAction();

    SceneObject& gone = object("gone");
    CMoveTo& move = CMoveTo::create(holder, gone.Handle(), {1, 1}, 0.25f);
    CEaseElastic& elastic = holder.AddComponent<CEaseElastic>();
    elastic.actionWithAction(move, EaseType::EaseOut);
    // The move was created while its target existed; the loss is noticed and logged when the
    // wrapper starts it.
    runtime.Destroy(gone);
    frames(1, 0.125f);
    elastic.runAction();
    EXPECT_TRUE(loggedMissingTarget());

    // Exactly the wrapper's 0.25 s. It completes on its own timing, although the move it wraps
    // never started.
    frames(2, 0.125f);
    EXPECT_EQ(empty.meState, ActionState::ActionNotRunning);
    EXPECT_EQ(move.meState, ActionState::ActionNotRunning);
    EXPECT_EQ(elastic.meState, ActionState::ActionComplete);
}

TEST_F(EaseActionTest, InnerDelayKeepsMeasuringItsOwnTime) {
    SceneObject& holder = object("holder");
    // A delay has no target to move, so its own state is what shows that it ran its 0.25 s
    // alongside the wrapper.
    CDelayTime& delay = CDelayTime::create(holder, 0.25f);
    CEaseNone& ease = holder.AddComponent<CEaseNone>();
    ease.actionWithAction(delay);
    ease.runAction();
    frames(2, 0.125f);
    EXPECT_EQ(delay.meState, ActionState::ActionComplete);
    EXPECT_EQ(ease.meState, ActionState::ActionComplete);
}

}  // namespace
}  // namespace framework::test
