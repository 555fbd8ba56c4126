// The scene "Flappy" signed in to a canned loopback event server, with a player that taps on
// the play area and a steering rule that taps the hero through the next gap.
#pragma once

#include <string>
#include <vector>

#include "account/FairoConstants.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/SceneDriver.h"
#include "vedurodo/ColumnPool.h"
#include "vedurodo/GameControl.h"
#include "vedurodo/VeduRodoScenes.h"

namespace fairo::testing {

class FlappyRun : public SceneDriver {
  public:
    explicit FlappyRun(int storedBest = 0) {
        server.Reply("api/leaderboard", 200, R"({"code":200,"message":"Score saved"})");
        SignIn({.id = "42", .token = "tok-vedu"});
        store.SetInt(FairoConstants::VeduRodoScores, storedBest);
        RegisterVeduRodoScenes(runtime);
        StandIn("Home");
        Open("Flappy");
    }

    engine::Scene& Scene() { return runtime.CurrentScene(); }
    GameControl& Control() { return *GameControl::instance; }
    engine::SceneObject& Hero() { return *Scene().Find("Bird"); }
    engine::Vec3 HeroAt() { return Hero().GetTransform().Position(); }
    ColumnPool& Pool() { return *Scene().FindComponent<ColumnPool>(); }
    int Best() { return store.GetInt(FairoConstants::VeduRodoScores); }
    // The scores submitted so far, after waiting for requests in flight.
    std::vector<std::string> Submitted() {
        Settle();
        std::vector<std::string> scores;
        for (const Received& r : server.Requests()) {
            EXPECT_EQ(r.path, "/admin/api/leaderboard");
            EXPECT_EQ(r.params.find("games")->second, "2");
            EXPECT_EQ(r.params.find("user_id")->second, "42");
            EXPECT_EQ(r.authorization, "Bearer tok-vedu");
            scores.push_back(r.params.find("scores")->second);
        }
        return scores;
    }

    void TapPlayArea() { Press({200, 300}); }

    // The height of the next gap ahead of the hero, or the middle of the pairs' range.
    float NextGapHeight() {
        const float heroX = HeroAt().x;
        float bestX = 1e9f, height = 1.25f;
        for (const auto& pair : Pool().columns) {
            const engine::Vec3 p = pair.Get()->GetTransform().Position();
            if (p.x > heroX - 1.0f && p.x < bestX) {
                bestX = p.x;
                height = p.y;
            }
        }
        return height;
    }
    // One frame of steering: taps when the hero has sunk below the gap's centre and is falling.
    void SteerOneFrame() {
        const float vy = Hero().GetComponent<engine::Rigidbody2D>()->Velocity().y;
        if (HeroAt().y < NextGapHeight() - 0.6f && vy <= 0) {
            runtime.GetInput().PressPointer({200, 300});
            runtime.Step(kFrame);
            runtime.GetInput().ReleasePointer({200, 300});
        }
        runtime.Step(kFrame);
    }
};

}  // namespace fairo::testing
