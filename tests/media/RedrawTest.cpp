// A frame is drawn again only when it would look different from the last one drawn: a still
// screen draws once however many frames run, every kind of visible change draws exactly once,
// and something moving draws every frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/media/OffscreenCanvas.h"
#include "engine/media/SdlLibraries.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PixelTexture.h"
#include "engine/ui/QuadRenderer.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "support/TempDir.h"

namespace {

// Turns its object a little every frame, as an animation would.
class Spinner : public engine::Component {
  protected:
    void OnUpdate() override {
        const engine::Vec3 angles = GetTransform().LocalEulerAngles();
        GetTransform().SetLocalEulerAngles({angles.x, angles.y, angles.z + 1});
    }
};

class RedrawTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        sdl_ = std::make_unique<engine::SdlLibraries>(engine::VideoMode::Headless);
    }
    static void TearDownTestSuite() { sdl_.reset(); }

    // A screen of every kind of thing drawn: a world quad under a camera, a panel, a label, a
    // picture made in memory, a button and a focused text field.
    RedrawTest()
        : runtime_({.dataDir = dir_.Path(), .assetsDir = FAIRO_ASSETS_DIR, .echoLog = false}),
          canvas_(runtime_) {
        engine::Scene& scene = runtime_.CurrentScene();
        auto& cameraObject = scene.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<engine::Camera>();
        quad_ = &scene.CreateObject("Quad").AddComponent<engine::QuadRenderer>();
        quad_->SetSize({2, 2});
        panel_ = &Widget("Panel", {270, 800}, {400, 100}).AddComponent<engine::Image>();
        label_ = &Widget("Score", {270, 650}, {400, 80}).AddComponent<engine::Label>();
        label_->text = "3";
        pixels_ = std::make_shared<engine::PixelTexture>(2, 2, engine::PixelTexture::Filter::Point);
        Widget("Board", {270, 500}, {100, 100}).AddComponent<engine::Image>().pixels = pixels_;
        auto& buttonObject = Widget("Go", {270, 350}, {300, 80});
        buttonObject.AddComponent<engine::Image>().color = engine::Color::Rgb(40, 90, 200);
        buttonObject.AddComponent<engine::Button>();
        auto& field = Widget("Name", {270, 200}, {400, 70}).AddComponent<engine::TextField>();
        field.SetText("Ada");
        runtime_.GetService<engine::UiSystem>().Focus(&field);
    }

    engine::SceneObject& Widget(const std::string& name, engine::Vec2 centre, engine::Vec2 size) {
        engine::SceneObject& o = runtime_.CurrentScene().CreateObject(name);
        o.AddComponent<engine::UiRect>().Place({0, 0}, size, centre);
        return o;
    }

    // Runs frames as the window does, drawing each only when it changed; returns how many drew.
    int RunAndDraw(int frames) {
        int drawn = 0;
        for (int i = 0; i < frames; ++i) {
            runtime_.Step(1.0f / 60);
            drawn += canvas_.DrawIfChanged() ? 1 : 0;
        }
        return drawn;
    }

    static inline std::unique_ptr<engine::SdlLibraries> sdl_;
    fairo::testing::TempDir dir_;
    engine::Runtime runtime_;
    engine::OffscreenCanvas canvas_;
    engine::QuadRenderer* quad_ = nullptr;
    engine::Image* panel_ = nullptr;
    engine::Label* label_ = nullptr;
    std::shared_ptr<engine::PixelTexture> pixels_;
};

TEST_F(RedrawTest, AStillScreenDrawsOnceWhateverTheFramesRun) {
    EXPECT_EQ(RunAndDraw(120), 1);
    EXPECT_EQ(RunAndDraw(120), 0);
}

TEST_F(RedrawTest, EveryVisibleChangeDrawsOneFrame) {
    const struct {
        const char* what;
        std::function<void()> change;
    } kChanges[] = {
        // A text of the same size: its new picture may take the old one's freed address.
        {"a label's text",
         [&] {
             label_->text = "4";
         }},
        {"a panel's colour",
         [&] {
             panel_->color = engine::Color::Rgb(200, 30, 30);
         }},
        {"a panel's place",
         [&] {
             panel_->Object().GetComponent<engine::UiRect>()->Place({0, 0}, {400, 100}, {270, 780});
         }},
        {"an object hidden",
         [&] {
             label_->Object().SetActive(false);
         }},
        {"an object shown again",
         [&] {
             label_->Object().SetActive(true);
         }},
        {"a world quad moved",
         [&] {
             quad_->Object().GetTransform().SetPosition({1, 0, 0});
         }},
        {"a material's colour",
         [&] {
             quad_->GetMaterial().color = engine::Color::Rgb(0, 0, 255);
         }},
        {"new pixels in a picture made in memory",
         [&] {
             pixels_->Load(std::vector<std::uint8_t>(2 * 2 * 4, 255));
         }},
        {"a button held down",
         [&] {
             runtime_.GetInput().PressPointer({270, 350});
         }},
        {"the button let go",
         [&] {
             runtime_.GetInput().ReleasePointer({270, 350});
         }},
    };
    RunAndDraw(2);
    for (const auto& c : kChanges) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(RunAndDraw(30), 1);
    }
}

TEST_F(RedrawTest, SomethingMovingDrawsEveryFrame) {
    RunAndDraw(2);
    quad_->Object().AddComponent<Spinner>();
    // Its first frame starts it; from then on it turns every frame.
    RunAndDraw(1);
    EXPECT_EQ(RunAndDraw(60), 60);
}

}  // namespace
