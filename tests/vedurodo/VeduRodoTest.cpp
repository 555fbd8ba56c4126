/*
 * Runs the flappy game in simulated time and checks its whole course: the get-ready moment,
 * flapping, scoring, death, quitting and replay. Each test builds its own FlappyRun, which signs
 * in, sets the stored best and opens the scene, then acts by taps or by calling the game control
 * directly. A run has to be started, by the first tap or by StartRun, before the hero falls and
 * the pairs and the ground move. The control is reached through a static instance that is null
 * once the scene has been left, so no test touches it after going home.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "FlappyRun.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Camera.h"
#include "vedurodo/Bird.h"

namespace fairo::testing {
namespace {

using engine::Vec3;

// The score of 30 is played against a better and a worse stored best: 100 stays, 20 becomes 30. In
// both cases the run submits its own 30, not the best.
TEST(VeduRodoRun, SteeredThroughThreeGapsThenDiesOnTheGround) {
    struct Case {
        int storedBest;
        int bestAfter;
    };
    for (const Case c : {Case{100, 100}, Case{20, 30}}) {
        SCOPED_TRACE(c.storedBest);
        FlappyRun run(c.storedBest);
        EXPECT_EQ(run.Text("scoreText"), "0");
        EXPECT_FALSE(run.Shown("gameOvertext"));
        EXPECT_TRUE(run.runtime.GetService<engine::AudioService>().FindClip("vedurodo/music"));

        run.TapPlayArea();  // starts the run
        std::vector<int> scores{0};
        // The frame limit ends the loop if the score stops growing; the check of the recorded
        // scores below then fails instead of the test hanging.
        for (int frame = 0; frame < 60 * 40 && run.Control().score < 30; ++frame) {
            run.SteerOneFrame();
            // Records a score only when it changes, so the list shows the size of the steps as
            // well as the end: a gap counted twice would leave out 10 or 20.
            if (run.Control().score != scores.back())
                scores.push_back(run.Control().score);
            ASSERT_FALSE(run.Control().gameOver) << "hit something at x " << run.HeroAt().x;
        }
        EXPECT_EQ(scores, (std::vector<int>{0, 10, 20, 30}));
        EXPECT_EQ(run.Text("scoreText"), "30");
        EXPECT_EQ(run.Text("scoreTextGameOver"), "30");
        EXPECT_EQ(run.Sounds().PlayCount("vedurodo/coin"), 3);

        // No more taps: the hero falls onto the ground.
        for (int frame = 0; frame < 60 * 3 && !run.Control().gameOver; ++frame)
            run.runtime.Step(kFrame);
        ASSERT_TRUE(run.Control().gameOver);
        EXPECT_TRUE(run.Shown("gameOvertext"));
        EXPECT_TRUE(run.Shown("OpenQuitScreen"));
        EXPECT_EQ(run.Hero().GetComponent<engine::Animator>()->CurrentState(), "Die");
        EXPECT_EQ(run.Best(), c.bestAfter);
        EXPECT_EQ(run.Text("highScoreText"), std::to_string(c.bestAfter));
        EXPECT_EQ(run.Control().score, 30);
        EXPECT_EQ(run.Submitted(), std::vector<std::string>{"30"});

        // Everything stops where it is; no pair is moved to the spawn point any more.
        run.runtime.Step(kFrame);
        // The snapshot comes one frame after the death, so that movement still under way in that
        // frame is not taken for a failure.
        std::vector<Vec3> before;
        for (const auto& pair : run.Pool().columns)
            before.push_back(pair.Get()->GetTransform().Position());
        const Vec3 ground = run.Scene().Find("Ground")->GetTransform().Position();
        // Seven seconds span two spawning intervals of three, long enough for a spawner that still
        // runs to move a pair.
        run.runtime.RunFor(7);
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(run.Pool().columns[i].Get()->GetTransform().Position(), before[i]);
        EXPECT_EQ(run.Scene().Find("Ground")->GetTransform().Position(), ground);
        EXPECT_EQ(run.Control().score, 30);
        EXPECT_EQ(run.Sounds().PlayCount("vedurodo/die"), 1);
    }
}

TEST(VeduRodoRun, OpensOnAGetReadyMomentThatTheFirstTapEndsWithAFlap) {
    FlappyRun run;
    EXPECT_EQ(run.Text("TapToFly"), "Tap to fly");
    EXPECT_TRUE(run.Shown("TapToFly"));
    const Vec3 hero = run.HeroAt();
    const Vec3 ground = run.Scene().Find("Ground")->GetTransform().Position();
    // Longer than one spawning interval, so a clock that ran during the get-ready moment would
    // have moved a pair away from (-15, -25), where they wait.
    run.runtime.RunFor(5);
    EXPECT_EQ(run.HeroAt(), hero);
    EXPECT_EQ(run.Scene().Find("Ground")->GetTransform().Position(), ground);
    for (const auto& pair : run.Pool().columns)
        EXPECT_EQ(pair.Get()->GetTransform().Position().XY(), (engine::Vec2{-15, -25}));
    EXPECT_FALSE(run.Control().gameOver);
    EXPECT_EQ(run.Sounds().PlayCount("vedurodo/fly"), 0);

    run.TapPlayArea();
    EXPECT_TRUE(run.Control().runStarted);
    EXPECT_FALSE(run.Shown("TapToFly"));
    EXPECT_GT(run.Hero().GetComponent<engine::Rigidbody2D>()->Velocity().y, 3.5f);
    EXPECT_EQ(run.Sounds().PlayCount("vedurodo/fly"), 1);
    EXPECT_LT(run.Scene().Find("Ground")->GetTransform().Position().x, ground.x);
    // The spawning clock starts with the tap, as it did with the scene's start.
    run.runtime.RunFor(1);
    // About 1 and not 6: the five seconds spent waiting do not count. The tolerance leaves room
    // for the frames of the tap itself.
    EXPECT_NEAR(run.Pool().timeSinceLastSpawned, 1, 0.05f);
}

TEST(VeduRodoRun, TheTopOfTheViewHoldsTheHeroDownWithoutEndingTheRun) {
    FlappyRun run;
    const engine::Camera* camera = engine::Camera::Main(run.Scene());
    // An orthographic size is half the height of the view, so adding it to the camera's height
    // gives the upper edge.
    const float viewTop = camera->GetTransform().Position().y + camera->orthographicSize;
    float highest = -100;
    // Tapping far faster than the hero falls, for longer than it takes to reach the top.
    for (int tap = 0; tap < 25; ++tap) {
        run.TapPlayArea();
        run.runtime.RunFor(0.1f);
        highest = std::max(highest, run.HeroAt().y);
    }
    EXPECT_LE(highest, viewTop - 0.3f + 1e-3f);  // the hero's radius below the edge
    // The lower bound proves that the hero really got to the top; without it, the upper bound
    // would also pass for a hero that hardly rose.
    EXPECT_GT(highest, viewTop - 0.5f);
    EXPECT_FALSE(run.Control().gameOver);
    EXPECT_FALSE(run.Hero().GetComponent<Bird>()->isDead);
}

TEST(VeduRodoRun, PairsLeaveTheSpawnPointThreeSecondsApartAndAreReusedInTurn) {
    FlappyRun run;
    // With the hero inactive nothing can collide and end the run, and StartRun takes the place of
    // the first tap.
    run.Hero().SetActive(false);  // out of the way: the run goes on untouched
    run.Control().StartRun();
    ColumnPool& pool = run.Pool();
    ASSERT_EQ(pool.columns.size(), 5u);
    for (const auto& pair : pool.columns)
        EXPECT_EQ(pair.Get()->GetTransform().Position().XY(), (engine::Vec2{-15, -25}));

    // Pairs leave at 3, 6 and 9 seconds, so after 9.5 three are out and the index stands at 3. The
    // half second keeps the check clear of the moment of spawning.
    run.runtime.RunFor(3 * 3 + 0.5f);
    EXPECT_EQ(pool.currentColumn, 3);
    std::vector<float> xs;
    for (int i = 0; i < 3; ++i) {
        const Vec3 p = pool.columns[i].Get()->GetTransform().Position();
        xs.push_back(p.x);
        EXPECT_GE(p.y, pool.columnMin);
        EXPECT_LE(p.y, pool.columnMax);
    }
    // Three seconds apart at a distance of 4.5 means that the pairs travel 1.5 units a second;
    // later pairs are further right.
    EXPECT_NEAR(xs[1] - xs[0], 4.5f, 0.05f);
    EXPECT_NEAR(xs[2] - xs[1], 4.5f, 0.05f);

    // Two spawns later the first pair comes round again.
    run.runtime.RunFor(6);
    // At 15.5 seconds the spawns of 12 and 15 have used indexes 3 and 4, and the index has wrapped
    // from 5 to 0.
    EXPECT_EQ(pool.currentColumn, 0);
    run.runtime.RunFor(3);
    EXPECT_EQ(pool.currentColumn, 1);
    // Spawned again at 18 seconds, the first pair is back near its starting point. Left alone
    // since its first spawn at 3 it would by now be some 23 units to the left.
    EXPECT_GT(pool.columns[0].Get()->GetTransform().Position().x, 18);
}

TEST(VeduRodoRun, GroundSegmentsLeapfrogSoThatTheViewIsAlwaysCovered) {
    FlappyRun run;
    run.Hero().SetActive(false);
    run.Control().StartRun();
    const auto segments = run.Scene().FindAll("Ground");
    ASSERT_EQ(segments.size(), 2u);
    const float length = 28;
    for (int frame = 0; frame < 60 * 45; ++frame) {
        run.runtime.Step(kFrame);
        const float a = segments[0]->GetTransform().Position().x;
        const float b = segments[1]->GetTransform().Position().x;
        // Centres exactly one length apart mean that the two segments touch, with neither a hole
        // nor an overlap between them.
        ASSERT_NEAR(std::abs(a - b), length, 0.05f) << "frame " << frame;
        // Together with the check above, the outer edges show that the ground reaches from x 5 to
        // x 13 without a break in each frame.
        ASSERT_LE(std::min(a, b) - length / 2, 5) << "frame " << frame;
        ASSERT_GE(std::max(a, b) + length / 2, 13) << "frame " << frame;
    }
}

TEST(VeduRodoRun, AGapScoresOnlyWhileTheRunLasts) {
    FlappyRun run;
    // Puts the pair on the hero, so that he is in the middle of its gap, and takes it away
    // afterwards; the next call then brings it in afresh instead of leaving it where it was.
    auto passThroughGap = [&] {
        engine::SceneObject& pair = *run.Pool().columns[0].Get();
        pair.GetTransform().SetPosition(run.HeroAt());
        run.runtime.Step(kFrame);
        run.runtime.Step(kFrame);
        pair.GetTransform().SetPosition({-15, -25, 0});
        run.runtime.Step(kFrame);
    };
    passThroughGap();
    EXPECT_EQ(run.Control().score, 10);
    EXPECT_EQ(run.Sounds().PlayCount("vedurodo/coin"), 1);
    // Ends the run without a crash, so the hero stays where he is and the second pass differs from
    // the first only in the run being over.
    run.Control().BirdDied();
    passThroughGap();
    EXPECT_EQ(run.Control().score, 10);
    EXPECT_EQ(run.Text("scoreText"), "10");
    EXPECT_EQ(run.Sounds().PlayCount("vedurodo/coin"), 1);
}

TEST(VeduRodoRun, TapsOnThePlayAreaFlapAndTapsOnControlsDoNot) {
    FlappyRun run;
    run.runtime.RunFor(0.3f);
    run.TapPlayArea();
    EXPECT_GT(run.Hero().GetComponent<engine::Rigidbody2D>()->Velocity().y, 3.5f);
    EXPECT_EQ(run.Sounds().PlayCount("vedurodo/fly"), 1);

    // By now the first flap is spent and the hero is falling. A click that also flapped would turn
    // his velocity upward and raise the sound's count to 2.
    run.runtime.RunFor(0.6f);
    run.Click("OpenQuitScreen");
    EXPECT_LT(run.Hero().GetComponent<engine::Rigidbody2D>()->Velocity().y, 0);
    EXPECT_EQ(run.Sounds().PlayCount("vedurodo/fly"), 1);
}

TEST(VeduRodoRun, QuitWithAScoreSubmitsAndOpensOnTheAnswerWhateverItIs) {
    for (const int status : {200, 500}) {
        SCOPED_TRACE(status);
        FlappyRun run(50);
        run.server.Reply("api/leaderboard", status, R"({"code":500})");
        run.Control().score = 70;
        // Holding the reply makes the time before the answer visible: the best is already stored,
        // but the quit screen is closed and time still runs.
        run.server.Hold();
        run.Click("OpenQuitScreen");
        run.runtime.RunFor(0.2f);
        EXPECT_FALSE(run.Shown("QuitScreen"));
        EXPECT_EQ(run.runtime.GetClock().TimeScale(), 1);
        EXPECT_EQ(run.Best(), 70);
        run.server.Release();
        // Either status opens the quit screen and pauses the game, so a failing server cannot keep
        // the player from leaving.
        ASSERT_TRUE(run.PumpUntil([&] { return run.Shown("QuitScreen"); }));
        EXPECT_EQ(run.runtime.GetClock().TimeScale(), 0);
        EXPECT_EQ(run.Submitted(), std::vector<std::string>{"70"});
    }
}

TEST(VeduRodoRun, HoldingTheBackKeySubmitsOncePerFrame) {
    FlappyRun run(100);
    run.Control().score = 40;
    run.runtime.GetInput().PressKey(engine::Key::Escape);
    for (int frame = 0; frame < 4; ++frame) run.runtime.Step(kFrame);
    run.runtime.GetInput().ReleaseKey(engine::Key::Escape);
    run.runtime.Step(kFrame);
    // Four held frames give four requests; the fifth step, after the release, adds none. The score
    // of 40 is below the stored 100, so the best stays.
    EXPECT_EQ(run.Submitted(), std::vector<std::string>(4, "40"));
    EXPECT_TRUE(run.Shown("QuitScreen"));
    EXPECT_EQ(run.Best(), 100);
}

TEST(VeduRodoRun, QuitWithNoScoreOpensAtOncePausesAndResumes) {
    FlappyRun run;
    run.Control().StartRun();
    run.Click("OpenQuitScreen");
    EXPECT_TRUE(run.Shown("QuitScreen"));
    EXPECT_EQ(run.runtime.GetClock().TimeScale(), 0);
    // A score of zero is not worth a request, so there is no answer to wait for and the screen
    // opens with the click.
    EXPECT_TRUE(run.server.Requests().empty());
    const Vec3 at = run.HeroAt();
    run.runtime.RunFor(1);
    EXPECT_EQ(run.HeroAt(), at);
    run.TapPlayArea();  // lands on the quit screen, not the hero
    EXPECT_EQ(run.HeroAt(), at);

    run.Click("QuitNo");
    EXPECT_FALSE(run.Shown("QuitScreen"));
    EXPECT_EQ(run.runtime.GetClock().TimeScale(), 1);
    run.runtime.RunFor(0.2f);
    EXPECT_LT(run.HeroAt().y, at.y);

    run.Click("OpenQuitScreen");
    run.Click("QuitYes");
    EXPECT_EQ(run.Scene().Name(), "Home");
    // The time scale must go back to 1 on the way out, or the next scene would open frozen.
    EXPECT_EQ(run.runtime.GetClock().TimeScale(), 1);
    EXPECT_EQ(GameControl::instance, nullptr);
}

TEST(VeduRodoRun, ReplayAndHomeFromTheGameOverPanel) {
    FlappyRun run;
    run.Control().StartRun();
    // Without a tap the hero drops to the ground within these three seconds, which ends the run.
    run.runtime.RunFor(3);  // falls to the ground
    ASSERT_TRUE(run.Shown("gameOvertext"));
    run.Click("restart");
    EXPECT_EQ(run.Scene().Name(), "Flappy");
    run.runtime.Step(kFrame);
    // Control() looks the instance up on each call, so this reads the control of the reloaded
    // scene, not the one that ended.
    EXPECT_FALSE(run.Control().gameOver);
    EXPECT_FALSE(run.Shown("gameOvertext"));
    EXPECT_EQ(run.Text("scoreText"), "0");
    // The replay opens on the get-ready moment again.
    EXPECT_TRUE(run.Shown("TapToFly"));
    EXPECT_FALSE(run.Control().runStarted);

    run.Control().StartRun();
    run.runtime.RunFor(3);
    run.Click("Home");
    EXPECT_EQ(run.Scene().Name(), "Home");
}

}  // namespace
}  // namespace fairo::testing
