// A booth's scenes in a runtime whose event server is a canned loopback server, signed in as
// user 42, "Mira", on a pinned date. Each booth's tests register its scenes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/AccountStore.h"
#include "account/FairoConstants.h"
#include "account/ServerSettings.h"
#include "engine/core/Calendar.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "support/CannedServer.h"
#include "support/Pump.h"
#include "support/TempDir.h"

namespace fairo::testing {

// The constructor leaves the runtime signed in but with no scene loaded. A test registers its
// scenes, calls Build or Open, and then drives frames with Tap, Settle or PumpUntil.
class BoothFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr engine::Date kToday{2026, 12, 23};

    BoothFixture() {
        runtime.GetLog().SetCapture(true);
        // Set before any scene loads, so a screen's first request already goes to the canned
        // server.
        runtime.GetService<ServerSettings>().SetBaseUrl(server.BaseUrl());
        // Pinned so that results depending on the date don't change with the day the tests run.
        runtime.GetService<engine::Calendar>().PinToday(kToday);
        // A stand-alone scene with one object, which gives a booth that leaves for Home somewhere
        // to go.
        runtime.RegisterScene("Home", [](engine::Scene& s) { s.CreateObject("Hub"); });
        store.SetString(FairoConstants::UserId, "42");
        store.SetString(FairoConstants::UserName, "Mira");
    }

    // Builds the scene; its screen starts on the next frame.
    void Build(const std::string& scene) {
        runtime.LoadScene(scene);
        runtime.Step(kFrame);
    }
    // Build's step loads the scene; the extra step lets its screen start. Use Build alone to
    // change something in between.
    void Open(const std::string& scene) {
        Build(scene);
        runtime.Step(kFrame);
    }

    engine::SceneObject* Find(const std::string& path) { return runtime.CurrentScene().Find(path); }
    bool Shown(const std::string& path) { return Find(path) != nullptr; }
    engine::Label* LabelOf(const std::string& path) {
        engine::SceneObject* o = Find(path);
        return o ? o->GetComponent<engine::Label>() : nullptr;
    }
    std::string Text(const std::string& path) {
        engine::Label* label = LabelOf(path);
        return label ? label->text : "<none>";
    }
    std::string Picture(const std::string& path) {
        engine::SceneObject* o = Find(path);
        return o && o->GetComponent<engine::Image>() ? o->GetComponent<engine::Image>()->texture
                                                     : "<none>";
    }

    // Presses and releases the pointer on a control, which must lie on top there.
    void Tap(const std::string& path) {
        engine::SceneObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        const engine::Vec2 at = engine::ScreenRectOf(*o).Center();
        // The hit test must return this very object, so a control hidden under another fails here.
        // The assertion leaves only Tap, and the calling test runs on.
        ASSERT_EQ(runtime.GetService<engine::UiSystem>().HitAt(at), o) << path << " is covered";
        // Press and release each get their own frame, so the UI sees two separate pointer changes.
        runtime.GetInput().PressPointer(at);
        runtime.Step(kFrame);
        runtime.GetInput().ReleasePointer(at);
        runtime.Step(kFrame);
    }

    // The endpoint is given without its prefix: "api/login" matches exactly "/admin/api/login".
    // The result holds copies, in the order the server lists them.
    std::vector<Received> RequestsTo(const std::string& endpoint) const {
        std::vector<Received> found;
        for (const Received& r : server.Requests())
            if (r.path == "/admin/" + endpoint)
                found.push_back(r);
        return found;
    }

    bool Settle() { return testing::Settle(runtime); }
    bool PumpUntil(const std::function<bool()>& done) { return testing::PumpUntil(runtime, done); }

    // Order matters: runtime is built from dir's path and store from runtime. Destruction runs in
    // reverse, so the server and the folder outlive the runtime that uses them.
    CannedServer server;
    TempDir dir;
    engine::Runtime runtime{
        {.dataDir = dir.Path(), .assetsDir = FAIRO_ASSETS_DIR, .echoLog = false}};
    AccountStore store{runtime};
};

}  // namespace fairo::testing
