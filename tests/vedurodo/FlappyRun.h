// The scene "Flappy" in a headless runtime signed in to a canned loopback event server, with a
// player that taps on the play area and a steering rule that taps the hero through the next gap.
#pragma once

#include <string>
#include <vector>

#include "account/AccountStore.h"
#include "account/FairoConstants.h"
#include "account/ServerSettings.h"
#include "engine/core/Runtime.h"
#include "engine/media/AudioService.h"
#include "engine/media/HeadlessAudioBackend.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "support/CannedServer.h"
#include "support/Pump.h"
#include "support/TempDir.h"
#include "vedurodo/ColumnPool.h"
#include "vedurodo/GameControl.h"
#include "vedurodo/VeduRodoScenes.h"

namespace fairo::testing {

constexpr float kFrame = 1.0f / 60.0f;

class FlappyRun {
  public:
    explicit FlappyRun(int storedBest = 0) {
        server.Reply("api/leaderboard", 200, R"({"code":200,"message":"Score saved"})");
        runtime.GetService<ServerSettings>().SetBaseUrl(server.BaseUrl());
        store.SetString(FairoConstants::UserId, "42");
        store.SetString(FairoConstants::Token, "tok-vedu");
        store.SetInt(FairoConstants::VeduRodoScores, storedBest);
        RegisterVeduRodoScenes(runtime);
        runtime.RegisterScene("Home", [](engine::Scene& s) { s.CreateObject("Hub"); });
        runtime.LoadScene("Flappy");
        runtime.Step(kFrame);
        runtime.Step(kFrame);
    }

    engine::Scene& Scene() { return runtime.CurrentScene(); }
    GameControl& Control() { return *GameControl::instance; }
    engine::SceneObject& Hero() { return *Scene().Find("Bird"); }
    engine::Vec3 HeroAt() { return Hero().GetTransform().Position(); }
    ColumnPool& Pool() { return *Scene().FindComponent<ColumnPool>(); }
    std::string Text(const std::string& name) {
        const auto all = Scene().FindAll(name, true);
        return all.empty() ? "(none)" : all.front()->GetComponent<engine::Label>()->text;
    }
    bool Shown(const std::string& name) {
        const engine::SceneObject* o = Scene().Find(name);
        return o && o->ActiveInHierarchy();
    }
    int Best() { return store.GetInt(FairoConstants::VeduRodoScores); }
    // The scores submitted so far, after waiting for requests in flight.
    std::vector<std::string> Submitted() {
        Settle(runtime);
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
    engine::HeadlessAudioBackend& Sounds() {
        return static_cast<engine::HeadlessAudioBackend&>(
            runtime.GetService<engine::AudioService>().Backend());
    }

    // Presses and releases the pointer at a screen point, over two frames.
    void Tap(engine::Vec2 at) {
        runtime.GetInput().PressPointer(at);
        runtime.Step(kFrame);
        runtime.GetInput().ReleasePointer(at);
        runtime.Step(kFrame);
    }
    void TapPlayArea() { Tap({200, 300}); }
    void Click(const std::string& control) {
        Tap(engine::ScreenRectOf(*Scene().Find(control)).Center());
    }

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

    CannedServer server;
    TempDir dir;
    engine::Runtime runtime{
        {.dataDir = dir.Path(), .assetsDir = FAIRO_ASSETS_DIR, .seed = 7, .echoLog = false}};
    AccountStore store{runtime};
};

}  // namespace fairo::testing
