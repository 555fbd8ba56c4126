// fairo: the app of the fair. Builds a runtime, registers the scenes and runs the frame loop.
#include <cstdio>
#include <exception>

#include "app/CommandLine.h"
#include "engine/core/Runtime.h"

namespace {

constexpr float kFixedFrameTime = 1.0f / 60.0f;

void RegisterScenes(engine::Runtime& runtime) {
    runtime.RegisterScene("Login", [](engine::Scene& scene) { scene.CreateObject("LoginScreen"); });
}

}  // namespace

int main(int argc, char** argv) {
    fairo::AppOptions options;
    if (auto exit = fairo::ParseCommandLine(argc, argv, options))
        return *exit;
    try {
        engine::Runtime runtime({.dataDir = options.dataDir, .assetsDir = FAIRO_ASSETS_DIR});
        RegisterScenes(runtime);
        runtime.LoadScene("Login");
        const int frames = options.frames.value_or(60);
        for (int i = 0; i < frames && !runtime.QuitRequested(); ++i) runtime.Step(kFixedFrameTime);
        runtime.Quit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fairo: %s\n", e.what());
        return 1;
    }
    return 0;
}
