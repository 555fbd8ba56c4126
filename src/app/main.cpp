// fairo: the app of the fair. Builds a runtime, registers the scenes and runs the frame loop.
#include <cstdio>
#include <exception>

#include "account/AccountScenes.h"
#include "account/ServerSettings.h"
#include "app/CommandLine.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"

namespace {

constexpr float kFixedFrameTime = 1.0f / 60.0f;

void RegisterScenes(engine::Runtime& runtime) {
    fairo::RegisterAccountScenes(runtime);
}

void ConfigureServer(engine::Runtime& runtime, const fairo::AppOptions& options) {
    if (!options.server.empty())
        runtime.GetService<fairo::ServerSettings>().SetBaseUrl(options.server);
    if (!options.caFile.empty())
        runtime.GetService<engine::HttpClient>().SetCaFile(options.caFile);
}

}  // namespace

int main(int argc, char** argv) {
    fairo::AppOptions options;
    if (auto exit = fairo::ParseCommandLine(argc, argv, options))
        return *exit;
    try {
        engine::Runtime runtime({.dataDir = options.dataDir, .assetsDir = FAIRO_ASSETS_DIR});
        ConfigureServer(runtime, options);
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
