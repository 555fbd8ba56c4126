// A headless runtime for driving actions frame by frame, with the log captured.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "framework/CAction.h"

namespace framework::test {

inline constexpr char kMissingTarget[] = "Missing target object in action script";

class ActionFixture : public ::testing::Test {
  protected:
    ActionFixture()
        : runtime({.dataDir = std::filesystem::temp_directory_path() / "fairo-framework-tests",
                   .echoLog = false}) {
        runtime.GetLog().SetCapture(true);
    }

    engine::Scene& scene() { return runtime.CurrentScene(); }
    engine::SceneObject& object(std::string name, engine::Vec3 position = {}) {
        engine::SceneObject& o = scene().CreateObject(std::move(name));
        o.GetTransform().SetPosition(position);
        return o;
    }
    void frames(int count, float frameTime) {
        for (int i = 0; i < count; ++i) runtime.Step(frameTime);
    }
    // Frame steps until `done` holds (at most `cap`); the number of steps taken.
    int framesUntil(const std::function<bool()>& done, float frameTime, int cap = 1000) {
        int steps = 0;
        while (!done() && steps < cap) {
            runtime.Step(frameTime);
            ++steps;
        }
        return steps;
    }
    // Counts the completions `action` reports to its owner.
    static void countCompletions(CAction& action, int& count) {
        action.internalAnimationCallBack = [&count](CAction&) {
            ++count;
        };
    }
    bool loggedMissingTarget() { return runtime.GetLog().Contains(kMissingTarget); }

    engine::Runtime runtime;
};

}  // namespace framework::test
