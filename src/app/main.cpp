// fairo: the app of the fair. Builds a runtime, registers the scenes and runs the frame loop in a
// window, or headless with --headless.
#include <cstdio>
#include <exception>

#include "app/CommandLine.h"
#include "app/DesktopShell.h"
#include "app/HeadlessShell.h"
#include "engine/core/Runtime.h"
#include "vedurodo/VeduRodoScenes.h"

namespace {

void RegisterScenes(engine::Runtime& runtime) {
    runtime.RegisterScene("Login", [](engine::Scene& scene) { scene.CreateObject("LoginScreen"); });
    fairo::RegisterVeduRodoScenes(runtime);
}

}  // namespace

int main(int argc, char** argv) {
    fairo::AppOptions options;
    if (auto exit = fairo::ParseCommandLine(argc, argv, options))
        return *exit;
    try {
        engine::Runtime runtime({.dataDir = options.dataDir, .assetsDir = FAIRO_ASSETS_DIR});
        runtime.GetScreen().SetSize(options.width, options.height);
        RegisterScenes(runtime);
        runtime.LoadScene("Login");
        // The first frame opens the first scene, so that a script starts on it.
        runtime.Step(1.0f / 60.0f);
        return options.headless ? fairo::RunHeadless(runtime, options)
                                : fairo::RunDesktop(runtime, options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fairo: %s\n", e.what());
        return 1;
    }
}
