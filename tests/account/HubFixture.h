// The hub's scenes in a runtime whose event server is a canned loopback server, signed in as
// participant 17, with helpers that press where a finger would.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "account/AccountStore.h"
#include "account/FairoConstants.h"
#include "account/HubScenes.h"
#include "account/ServerSettings.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UiRect.h"
#include "support/CannedServer.h"
#include "support/Pump.h"
#include "support/TempDir.h"

namespace fairo::testing {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr const char* kToken = "tok-secret-123";

class HubFixture : public ::testing::Test {
  protected:
    HubFixture() {
        runtime.GetLog().SetCapture(true);
        runtime.GetService<ServerSettings>().SetBaseUrl(server.BaseUrl());
        runtime.RegisterScene("Login", [](engine::Scene& scene) { scene.CreateObject("Login"); });
        RegisterHubScenes(runtime);
        store.SetString(FairoConstants::Token, kToken);
        store.SetString(FairoConstants::UserId, "17");
        store.SetString(FairoConstants::UserName, "Ada");
        store.SetInt(FairoConstants::TotalScores, 340);
        store.SetString("TestLogin", "No");
    }

    void Open(const std::string& scene) {
        runtime.LoadScene(scene);
        runtime.Step(kFrame);  // builds the scene
        runtime.Step(kFrame);  // its components start
    }
    std::string SceneName() { return runtime.CurrentScene().Name(); }

    engine::SceneObject* Object(const std::string& name) {
        const auto all = runtime.CurrentScene().FindAll(name, true);
        return all.empty() ? nullptr : all.front();
    }
    bool Shown(const std::string& name) {
        const engine::SceneObject* object = Object(name);
        return object && object->ActiveInHierarchy();
    }

    // A finger on the screen point for `seconds`, then lifted.
    void Press(engine::Vec2 at, float seconds) {
        runtime.GetInput().PressPointer(at);
        runtime.RunFor(seconds, kFrame);
        runtime.GetInput().ReleasePointer(at);
        runtime.Step(kFrame);
    }
    // A quick tap on the middle of a widget.
    void Click(const std::string& name) {
        engine::SceneObject* object = runtime.CurrentScene().Find(name);
        ASSERT_NE(object, nullptr) << name;
        Press(engine::ScreenRectOf(*object).Center(), kFrame);
    }
    // A press on a point of the map, in world units.
    void PressWorld(engine::Vec3 at, float seconds) {
        const engine::Camera* camera = engine::Camera::Main(runtime.CurrentScene());
        ASSERT_NE(camera, nullptr);
        Press(camera->WorldToScreenPoint(at), seconds);
    }
    void TapBooth(const std::string& id, float seconds = 0.1f) {
        engine::SceneObject* booth = Object("Booth." + id);
        ASSERT_NE(booth, nullptr) << id;
        PressWorld(booth->GetTransform().Position(), seconds);
    }

    std::string LogText() {
        std::string all;
        for (const std::string& line : runtime.GetLog().Captured()) all += line + "\n";
        return all;
    }

    CannedServer server;
    TempDir dir;
    engine::Runtime runtime{
        {.dataDir = dir.Path(), .assetsDir = FAIRO_ASSETS_DIR, .echoLog = false}};
    AccountStore store{runtime};
};

}  // namespace fairo::testing
