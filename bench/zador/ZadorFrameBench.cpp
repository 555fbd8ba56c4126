// Cost of a frame of a Zad Or play with twelve items in flight (the physics step, the
// projection of the room, bins and items, and drawing into the software renderer at 540 × 960)
// against a frame of the hub map at the same size, and of the physics step alone.
//
// After the table, the program prints the play frame over the hub frame (the play aims at 2 or
// less) and the physics step's share of the play frame (it aims under a tenth).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "account/AccountScenes.h"
#include "account/AccountStore.h"
#include "account/FairoConstants.h"
#include "account/FairoScenes.h"
#include "account/ServerSettings.h"
#include "engine/core/Runtime.h"
#include "engine/media/OffscreenCanvas.h"
#include "engine/media/SdlLibraries.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody3D.h"
#include "zador/GamePlayScene.h"
#include "zador/ZadorContent.h"
#include "zador/ZadorScenes.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kItemsInFlight = 12;

std::map<std::string, double> nanosecondsPerFrame;

struct App {
    App()
        : dir(std::filesystem::temp_directory_path() /
              ("zador-bench-" + std::to_string(::getpid()))),
          runtime({.dataDir = dir, .assetsDir = FAIRO_ASSETS_DIR, .seed = 1, .echoLog = false}),
          canvas(runtime) {
        // Requests fail at once: nothing listens there.
        runtime.GetService<fairo::ServerSettings>().SetBaseUrl("http://127.0.0.1:9/admin/");
        fairo::AccountStore store(runtime);
        store.SetString(fairo::FairoConstants::UserId, "1");
        store.SetString(fairo::FairoConstants::UserName, "Bench");
        fairo::RegisterZadorScenes(runtime);
        fairo::RegisterAccountScenes(runtime);
    }
    ~App() { std::filesystem::remove_all(dir); }
    void Open(const std::string& scene, float seconds) {
        runtime.LoadScene(scene);
        runtime.RunFor(seconds, kFrame);
    }

    std::filesystem::path dir;
    engine::Runtime runtime;
    engine::OffscreenCanvas canvas;
};

// Twelve items afloat over the room, drifting between the walls without reaching the bins or
// the floor: in flight for as long as the benchmark runs.
void LaunchItems(engine::Runtime& runtime) {
    engine::Scene& scene = runtime.CurrentScene();
    engine::SceneObject* root = scene.Find("GamePlay");
    const auto templates = fairo::ZadorContent::WasteItems();
    for (int k = 0; k < kItemsInFlight; ++k) {
        const float x = -3 + 0.5f * static_cast<float>(k);
        engine::SceneObject& item =
            scene.Instantiate(templates[static_cast<std::size_t>(k)],
                              {x, 2 + 0.15f * (k % 4), -1.0f + 0.2f * (k % 5)}, root);
        item.GetComponent<engine::Rigidbody3D>()->SetVelocity({k % 2 ? 0.4f : -0.4f, 0, 0});
    }
}

// The play in the cafe with the twelve items in flight for a few frames.
void OpenPlayInFlight(App& app) {
    app.Open(fairo::ZadorScenes::Game, 1);
    LaunchItems(app.runtime);
    app.runtime.RunFor(0.1f, kFrame);
}

void BM_HubFrame(benchmark::State& state) {
    App app;
    app.Open(fairo::FairoScenes::Home, 1);
    for (auto _ : state) {
        app.runtime.Step(kFrame);
        app.canvas.Draw();
    }
}

void BM_PlayFrame(benchmark::State& state) {
    App app;
    OpenPlayInFlight(app);
    for (auto _ : state) {
        app.runtime.Step(kFrame);
        app.canvas.Draw();
    }
}

void BM_PlayPhysicsStep(benchmark::State& state) {
    App app;
    OpenPlayInFlight(app);
    auto& physics = app.runtime.GetService<engine::Physics3D>();
    // The last frame was 1/60 s: each call takes one fixed step.
    for (auto _ : state) physics.BeforeUpdate();
}

class Collect : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            nanosecondsPerFrame[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
};

}  // namespace

BENCHMARK(BM_HubFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayPhysicsStep)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    engine::SdlLibraries sdl(engine::VideoMode::Headless);
    benchmark::Initialize(&argc, argv);
    Collect reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double hub = nanosecondsPerFrame["BM_HubFrame"];
    const double play = nanosecondsPerFrame["BM_PlayFrame"];
    const double step = nanosecondsPerFrame["BM_PlayPhysicsStep"];
    if (hub > 0 && play > 0) {
        std::printf("play frame / hub frame = %.2f (aim: 2 or less)\n", play / hub);
        std::printf("physics step / play frame = %.3f (aim: under 0.1)\n", step / play);
    }
    benchmark::Shutdown();
    return 0;
}
