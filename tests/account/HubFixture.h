// The hub's scenes, signed in as participant 17, "Ada", with a stand-in for the sign-in screen
// that signing out opens, and presses on the map where a finger would land.
#pragma once

#include <string>

#include "account/FairoConstants.h"
#include "account/HubScenes.h"
#include "engine/ui/Camera.h"
#include "support/SceneDriver.h"

namespace fairo::testing {

inline constexpr const char* kToken = "tok-secret-123";

class HubFixture : public SceneTest {
  protected:
    HubFixture() {
        StandIn("Login");
        RegisterHubScenes(runtime);
        SignIn({.id = "17", .name = "Ada", .token = kToken});
        store.SetInt(FairoConstants::TotalScores, 340);
        store.SetString("TestLogin", "No");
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
};

}  // namespace fairo::testing
