// A headless runtime that a test drives as a participant would: its event server a canned
// loopback server, its stores in a fresh folder, scenes opened by name, taps where a finger
// would land, the back key, frames stepped, labels and requests read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "account/AccountStore.h"
#include "account/FairoConstants.h"
#include "account/ServerSettings.h"
#include "engine/core/Runtime.h"
#include "engine/media/AudioService.h"
#include "engine/media/HeadlessAudioBackend.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "support/CannedServer.h"
#include "support/Pump.h"
#include "support/TempDir.h"

namespace fairo::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

struct SceneDriverOptions {
    // Where authored content is read from: the project's assets unless a test writes its own.
    std::filesystem::path assetsDir = FAIRO_ASSETS_DIR;
    std::uint32_t seed = 7;
};

// Who is signed in: what a sign-in leaves in the store.
struct Participant {
    std::string id{};
    std::string name{};
    std::string token{};  // empty: none stored
};

class SceneDriver {
  public:
    explicit SceneDriver(SceneDriverOptions options = {})
        : runtime({.dataDir = dir.Path(),
                   .assetsDir = std::move(options.assetsDir),
                   .seed = options.seed,
                   .echoLog = false}) {
        runtime.GetLog().SetCapture(true);
        runtime.GetService<ServerSettings>().SetBaseUrl(server.BaseUrl());
    }

    void SignIn(const Participant& who) {
        store.SetString(FairoConstants::UserId, who.id);
        store.SetString(FairoConstants::UserName, who.name);
        if (!who.token.empty())
            store.SetString(FairoConstants::Token, who.token);
    }
    // A scene that holds one empty object, for the scenes a screen under test leaves to.
    void StandIn(const std::string& scene) {
        runtime.RegisterScene(scene, [](engine::Scene& s) { s.CreateObject("StandIn"); });
    }

    // Loads the scene and builds it; its components start on the next frame.
    void Build(const std::string& scene) {
        runtime.LoadScene(scene);
        runtime.Step(kFrame);
    }
    // Loads the scene and lets its components start.
    void Open(const std::string& scene) {
        Build(scene);
        runtime.Step(kFrame);
    }
    std::string SceneName() { return runtime.CurrentScene().Name(); }

    // The shown object at a path of names ("Row3/userName").
    engine::SceneObject* Find(const std::string& path) { return runtime.CurrentScene().Find(path); }
    // The shown object at the path, else the first object of that name, shown or not.
    engine::SceneObject* Object(const std::string& nameOrPath) {
        if (engine::SceneObject* shown = Find(nameOrPath))
            return shown;
        const auto all = runtime.CurrentScene().FindAll(nameOrPath, true);
        return all.empty() ? nullptr : all.front();
    }
    bool Shown(const std::string& path) { return Find(path) != nullptr; }
    // The text of a label, shown or not.
    std::string Text(const std::string& nameOrPath) {
        engine::SceneObject* o = Object(nameOrPath);
        engine::Label* label = o ? o->GetComponent<engine::Label>() : nullptr;
        return label ? label->text : "<none>";
    }

    // A finger on the screen point for `seconds`, then lifted.
    void Press(engine::Vec2 at, float seconds = kFrame) {
        runtime.GetInput().PressPointer(at);
        runtime.RunFor(seconds, kFrame);
        runtime.GetInput().ReleasePointer(at);
        runtime.Step(kFrame);
    }
    // A tap on the middle of a shown widget: whatever lies on top there takes it. True when
    // that was the widget itself.
    bool Tap(const std::string& path) {
        engine::SceneObject* o = Find(path);
        EXPECT_NE(o, nullptr) << path << " is not shown";
        if (!o)
            return false;
        const engine::Vec2 at = engine::ScreenRectOf(*o).Center();
        const bool reached = runtime.GetService<engine::UiSystem>().HitAt(at) == o;
        Press(at);
        return reached;
    }
    // A tap on a control that must be on top.
    void Click(const std::string& path) { EXPECT_TRUE(Tap(path)) << path << " is covered"; }
    // The back key goes down for a frame and comes up the next.
    void PressBack() {
        runtime.GetInput().PressKey(engine::Key::Escape);
        runtime.Step(kFrame);
        runtime.GetInput().ReleaseKey(engine::Key::Escape);
        runtime.Step(kFrame);
    }

    bool Settle() { return testing::Settle(runtime); }
    bool PumpUntil(const std::function<bool()>& done) { return testing::PumpUntil(runtime, done); }
    // The requests that reached an endpoint ("api/leaderboard"), oldest first.
    std::vector<Received> RequestsTo(const std::string& endpoint) const {
        std::vector<Received> found;
        for (const Received& r : server.Requests())
            if (r.path == "/admin/" + endpoint)
                found.push_back(r);
        return found;
    }
    // Every captured log line, for checks that secrets stay out.
    std::string LogText() {
        std::string all;
        for (const std::string& line : runtime.GetLog().Captured()) all += line + "\n";
        return all;
    }
    const engine::HeadlessAudioBackend& Sounds() {
        return static_cast<engine::HeadlessAudioBackend&>(
            runtime.GetService<engine::AudioService>().Backend());
    }

    CannedServer server;
    TempDir dir;
    engine::Runtime runtime;
    AccountStore store{runtime};
};

// The driver as a test fixture.
class SceneTest : public ::testing::Test, public SceneDriver {
  protected:
    explicit SceneTest(SceneDriverOptions options = {}) : SceneDriver(std::move(options)) {}
};

}  // namespace fairo::testing
