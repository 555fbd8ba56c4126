// A signed-in participant in Zad Or: the game's scenes on a headless runtime whose event server
// is a canned loopback server, the hub a stand-in, and helpers that play as a finger would or
// put an item where a throw would have taken it.
#pragma once

#include <string>

#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody3D.h"
#include "engine/store/Preferences.h"
#include "engine/ui/GuiPlacement.h"
#include "engine/ui/GuiTexture.h"
#include "support/SceneDriver.h"
#include "zador/DetectThrow.h"
#include "zador/GamePlayScene.h"
#include "zador/HudLayerItemsManager.h"
#include "zador/PaperBall.h"
#include "zador/ZadorKeys.h"
#include "zador/ZadorScenes.h"

namespace fairo::testing {

class ZadorTest : public SceneTest {
  protected:
    ZadorTest() {
        RegisterZadorScenes(runtime);
        StandIn("Home");
        SignIn({.id = "17", .name = "Dana", .token = "t0ken"});
    }

    engine::Preferences& Prefs() { return runtime.GetService<engine::Preferences>(); }

    // The play in a place, its first item waiting.
    void OpenPlay(int place) {
        Prefs().SetInt(ZadorKeys::CurrentGameMode, place);
        Open(ZadorScenes::Game);
        ASSERT_TRUE(PumpUntil([this] { return Play() && Ball(); }));
    }
    GamePlayScene* Play() { return GamePlayScene::Instance(runtime); }
    HudLayerItemsManager* Hud() { return HudLayerItemsManager::Instance(runtime); }
    engine::SceneObject* Ball() { return Play() ? Play()->mPaperBallObject.Get() : nullptr; }

    // A tap on the middle of a framework screen's item, as drawn.
    bool TapItem(const std::string& name) {
        engine::SceneObject* o = Object(name);
        const auto* picture = o ? o->GetComponent<engine::GuiTexture>() : nullptr;
        if (!picture || !o->ActiveInHierarchy())
            return false;
        Press(engine::GuiScreenRect(*picture).Center());
        return true;
    }
    // Launches the waiting item as a counted flick does.
    static void Throw(engine::SceneObject& ball, float xForce = 0) {
        ball.GetComponent<PaperBall>()->throwIt(xForce);
        DetectThrow::isThrowEnabled = false;
    }
    // Puts the waiting item into the bin of a class, as a good throw would; the next waits.
    void DropInto(const std::string& binName) {
        engine::SceneObject* bin = Object(binName);
        ASSERT_NE(bin, nullptr) << binName;
        engine::SceneObject* ball = Ball();
        ASSERT_NE(ball, nullptr);
        Throw(*ball);
        ball->GetTransform().SetPosition(bin->GetTransform().Position() +
                                         engine::Vec3{0, 0.25f, 0});
        const engine::SceneObject* thrown = ball;
        ASSERT_TRUE(PumpUntil([&] { return Ball() && Ball() != thrown; }));
    }
    // Throws the waiting item onto the floor, as a miss.
    void Miss() {
        engine::SceneObject* ball = Ball();
        ASSERT_NE(ball, nullptr);
        Throw(*ball);
        ball->GetTransform().SetPosition({0, 0.12f, -1});
        const engine::SceneObject* thrown = ball;
        ASSERT_TRUE(PumpUntil([&] { return Ball() && Ball() != thrown; }));
    }
    // The bin whose class is not the waiting item's.
    std::string WrongBinFor(const std::string& tag) const {
        return tag == "PAPER" ? "Bin_metal" : "Bin_paper";
    }
    std::string RightBinFor(const std::string& tag) const {
        if (tag == "PAPER")
            return "Bin_paper";
        if (tag == "METAL")
            return "Bin_metal";
        if (tag == "PLASTIC")
            return "Bin_plastic";
        return "Bin_general";
    }
    int LogCount(const std::string& line) {
        int n = 0;
        for (const std::string& l : runtime.GetLog().Captured())
            n += l.find(line) != std::string::npos;
        return n;
    }
};

}  // namespace fairo::testing
