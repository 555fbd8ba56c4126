// Still screens cost next to no drawing: drawn as the window draws them (only a frame that
// would look different from the last one drawn), the sign-in screen in each orientation and
// the guest's hub draw a handful of frames at most in two seconds of frames left alone.
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "account/AccountScenes.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "engine/core/Runtime.h"
#include "engine/media/OffscreenCanvas.h"
#include "engine/media/SdlLibraries.h"
#include "support/TempDir.h"

namespace {

struct StillScreen {
    const char* name;
    int width;
    int height;
    const char* script;  // how a person gets there
};

const StillScreen kScreens[] = {
    {"sign-in", 540, 960, ""},
    {"sign-in in landscape", 960, 540, ""},
    {"sign-in with a field being typed in", 540, 960, "fill UserName ada@fairo.test\n"},
    {"the guest's hub", 540, 960, "click LoginAnom\nawait scene Home\n"},
};

constexpr float kFrame = 1.0f / 60;

class StillScreenTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        sdl_ = std::make_unique<engine::SdlLibraries>(engine::VideoMode::Headless);
    }
    static void TearDownTestSuite() { sdl_.reset(); }

    static inline std::unique_ptr<engine::SdlLibraries> sdl_;
};

TEST_F(StillScreenTest, AStillScreenDrawsAHandfulOfFrames) {
    for (const StillScreen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        fairo::testing::TempDir dir;
        engine::Runtime runtime(
            {.dataDir = dir.Path(), .assetsDir = FAIRO_ASSETS_DIR, .echoLog = false});
        runtime.GetScreen().SetSize(screen.width, screen.height);
        fairo::RegisterAccountScenes(runtime);
        runtime.LoadScene("Login");
        runtime.Step(kFrame);
        runtime.Step(kFrame);
        engine::OffscreenCanvas canvas(runtime);
        std::ostringstream out;
        fairo::ScriptRunner runner(runtime, fairo::ParseScript(screen.script), out,
                                   [](const std::filesystem::path&, auto) {});
        while (runner.Advance()) {
            runtime.Step(kFrame);
            canvas.DrawIfChanged();
        }
        // A second for whatever opening moves the screen makes, then two left alone.
        for (int i = 0; i < 60; ++i) {
            runtime.Step(kFrame);
            canvas.DrawIfChanged();
        }
        int drawn = 0;
        for (int i = 0; i < 120; ++i) {
            runtime.Step(kFrame);
            drawn += canvas.DrawIfChanged() ? 1 : 0;
        }
        EXPECT_LE(drawn, 2);
    }
}

}  // namespace
