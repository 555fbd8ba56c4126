/*
 * Checks an animator with three states: triggers move it between them, and a state with a duration
 * moves on to its next one as the runtime's clock runs. Each state entered adds its picture to a
 * list, so the tests can also see a state being entered again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Animator.h"
#include "support/TempDir.h"

namespace engine {
namespace {

class AnimatorTest : public ::testing::Test {
  protected:
    AnimatorTest() {
        animator.AddState({.name = "Idle", .picture = "idle.png"});
        animator.AddState(
            {.name = "Flap", .picture = "flap.png", .duration = 0.25f, .next = "Idle"});
        animator.AddState({.name = "Dead", .picture = "dead.png"});
        // The arguments are the trigger, the target state and the state it applies in; without the
        // third, as for "Die", it applies in any state.
        animator.AddTransition("Flap", "Flap", "Idle");
        animator.AddTransition("Flap", "Flap", "Flap");
        animator.AddTransition("Die", "Dead");
        animator.OnStateEntered([this](const AnimatorState& s) { shown.push_back(s.picture); });
    }

    fairo::testing::TempDir dir;
    Runtime rt{{.dataDir = dir.Path(), .echoLog = false}};
    Animator& animator = rt.CurrentScene().CreateObject("hero").AddComponent<Animator>();
    std::vector<std::string> shown;
};

TEST_F(AnimatorTest, TriggersSwitchStatesAndTimedStatesMoveOn) {
    EXPECT_EQ(animator.CurrentState(), "Idle");
    animator.SetTrigger("Flap");
    EXPECT_EQ(animator.CurrentPicture(), "flap.png");
    rt.RunFor(0.2f);
    animator.SetTrigger("Flap");  // restarts the flap
    rt.RunFor(0.2f);
    EXPECT_EQ(animator.CurrentState(), "Flap");
    // The flap has now run 0.3 s since its restart, past its 0.25 s.
    rt.RunFor(0.1f);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_EQ(shown, (std::vector<std::string>{"idle.png", "flap.png", "flap.png", "idle.png"}));
}

TEST_F(AnimatorTest, AnyStateTransitionsAndUnmatchedTriggers) {
    animator.SetTrigger("Flap");
    animator.SetTrigger("Die");
    EXPECT_EQ(animator.CurrentState(), "Dead");
    animator.SetTrigger("Flap");  // no way out of Dead
    animator.SetTrigger("Unknown");
    EXPECT_EQ(animator.CurrentState(), "Dead");
    animator.SetTrigger("Die");  // enters again
    // The pictures are idle, flap, dead and dead again; the two unmatched triggers added none.
    EXPECT_EQ(shown.size(), 4u);
}

TEST_F(AnimatorTest, TimedStatesHoldWhileTheGameIsPaused) {
    animator.SetTrigger("Flap");
    // With time stopped, a whole second does not use up the flap's 0.25 s.
    rt.GetClock().SetTimeScale(0);
    rt.RunFor(1);
    EXPECT_EQ(animator.CurrentState(), "Flap");
}

}  // namespace
}  // namespace engine
