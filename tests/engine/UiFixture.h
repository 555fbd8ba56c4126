// A runtime with widgets placed by screen rectangle, and the pointer gestures the widget tests
// drive them with.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/UiRect.h"
#include "support/TempDir.h"

namespace engine::test {

class UiFixture : public ::testing::Test {
  protected:
    // An object whose widget covers `area` of the screen (pixels, origin bottom left).
    SceneObject& Widget(const std::string& name, Rect area, SceneObject* parent = nullptr) {
        SceneObject& o = rt.CurrentScene().CreateObject(name, parent);
        auto& rect = o.AddComponent<UiRect>();
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.offsetMin = {area.x, area.y};
        rect.offsetMax = {area.x + area.width, area.y + area.height};
        return o;
    }
    void Tap(Vec2 at) { Drag(at, {}); }
    // Presses at `from`, moves to each point a frame apart, and releases at the last.
    void Drag(Vec2 from, std::initializer_list<Vec2> path) {
        rt.GetInput().PressPointer(from);
        rt.Step(0.016f);
        Vec2 at = from;
        for (Vec2 p : path) {
            rt.GetInput().MovePointer(at = p);
            rt.Step(0.016f);
        }
        rt.GetInput().ReleasePointer(at);
        rt.Step(0.016f);
    }

    fairo::testing::TempDir dir;
    Runtime rt{{.dataDir = dir.Path(), .echoLog = false}};
};

}  // namespace engine::test
