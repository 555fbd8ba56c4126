// A headless runtime of a given screen size for driving framework screens: a fresh data folder
// (for the preferences store) and assets folder per test, a main camera, the pointer fed one
// event a frame as a finger would, and the log captured.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Camera.h"
#include "support/TempDir.h"

namespace framework::test {

class ScreenFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 8;  // sums exactly in floats

    ScreenFixture()
        : runtime({.dataDir = dir.Path() / "data",
                   .assetsDir = dir.Path() / "assets",
                   .echoLog = false}) {
        runtime.GetLog().SetCapture(true);
        std::filesystem::create_directories(dir.Path() / "assets");
    }

    engine::Scene& scene() { return runtime.CurrentScene(); }
    void screen(int width, int height) { runtime.GetScreen().SetSize(width, height); }
    engine::SceneObject& object(std::string name, engine::SceneObject* parent = nullptr) {
        return scene().CreateObject(std::move(name), parent);
    }
    engine::Camera& mainCamera() {
        engine::SceneObject& o = object("Main Camera");
        o.SetTag("MainCamera");
        return o.AddComponent<engine::Camera>();
    }
    // A PNG's header is all the size reader needs.
    void picture(const std::string& name, int width, int height) {
        std::ofstream out(dir.Path() / "assets" / (name + ".png"), std::ios::binary);
        const unsigned char header[24] = {0x89,
                                          'P',
                                          'N',
                                          'G',
                                          '\r',
                                          '\n',
                                          0x1a,
                                          '\n',
                                          0,
                                          0,
                                          0,
                                          13,
                                          'I',
                                          'H',
                                          'D',
                                          'R',
                                          0,
                                          0,
                                          static_cast<unsigned char>(width >> 8),
                                          static_cast<unsigned char>(width),
                                          0,
                                          0,
                                          static_cast<unsigned char>(height >> 8),
                                          static_cast<unsigned char>(height)};
        out.write(reinterpret_cast<const char*>(header), sizeof header);
    }

    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) runtime.Step(kFrame);
    }
    void press(engine::Vec2 at) {
        runtime.GetInput().PressPointer(at);
        frames();
    }
    void move(engine::Vec2 to) {
        runtime.GetInput().MovePointer(to);
        frames();
    }
    void release(engine::Vec2 at) {
        runtime.GetInput().ReleasePointer(at);
        frames();
    }
    // A press, one frame held where it moved to, and the release there.
    void drag(engine::Vec2 from, engine::Vec2 to) {
        press(from);
        move(to);
        release(to);
    }
    bool logged(const std::string& text) { return runtime.GetLog().Contains(text); }

    fairo::testing::TempDir dir;
    engine::Runtime runtime;
};

}  // namespace framework::test
