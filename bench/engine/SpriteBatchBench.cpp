// Drawing 10,000 small atlas sprites (16 x 16 pixels, small so that what each draw costs
// besides its pixels shows) into the headless software renderer at 1024 x 768: as one sprite
// batch against as 10,000 single textured quads, in the same run; and the cost of the batch's
// per-frame update (frame animations stepped, quads placed by their objects) from 1,000 to
// 10,000 sprites, where linear growth gives a ratio near 10. SDL's software renderer copies each
// upright quad of a batch as a rectangle of its own, so the batch saves the per-draw work, not
// the per-quad copy.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/media/OffscreenCanvas.h"
#include "engine/media/SdlLibraries.h"
#include "engine/ui/Camera.h"
#include "engine/ui/QuadRenderer.h"
#include "engine/ui/SpriteQuadManager.h"

namespace {

constexpr int kSprites = 10000;
constexpr char kTexture[] = "zador/hud";
// The four frames of the small paper ball's spin, 16 x 16 pixels each, shown at their size.
constexpr engine::PixelRect kFrames[4] = {
    {0, 104, 16, 16}, {16, 104, 16, 16}, {32, 104, 16, 16}, {48, 104, 16, 16}};
constexpr float kSide = 0.5f;  // world units: 16 pixels at 32 a unit

// A runtime at 1024 x 768 with a camera at 32 pixels a world unit, and a canvas to draw it.
struct Stage {
    Stage()
        : runtime({.dataDir = std::filesystem::temp_directory_path() / "fairo-bench",
                   .assetsDir = FAIRO_ASSETS_DIR,
                   .seed = 7,
                   .echoLog = false}) {
        runtime.GetScreen().SetSize(1024, 768);
        auto& eye = runtime.CurrentScene().CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<engine::Camera>().orthographicSize = 12;
        canvas = std::make_unique<engine::OffscreenCanvas>(runtime);
    }
    // Somewhere on the screen.
    engine::SceneObject& sprite() {
        auto& o = runtime.CurrentScene().CreateObject("Sprite");
        engine::Random& r = runtime.GetRandom();
        o.GetTransform().SetPosition({r.Range(-15.5f, 15.5f), r.Range(-11.5f, 11.5f), 0});
        return o;
    }

    engine::Runtime runtime;
    std::unique_ptr<engine::OffscreenCanvas> canvas;
};

engine::SpriteQuadManager& batchOf(Stage& stage, int count) {
    auto& batch =
        stage.runtime.CurrentScene().CreateObject("Batch").AddComponent<engine::SpriteQuadManager>(
            engine::SpriteQuadManagerDef{
                .texture = kTexture, .textureSize = {256, 128}, .sortingOrder = 0});
    engine::QuadAnimation spin{.name = "spin", .frames = {}, .fps = 8, .loopCycles = -1};
    for (const engine::PixelRect& f : kFrames) spin.frames.push_back(batch.ToUv(f));
    for (int i = 0; i < count; ++i) {
        const engine::SpriteQuad q = batch.AddQuad(stage.sprite(), kFrames[i % 4]);
        batch.SetSize(q, {kSide, kSide});
        batch.AddAnimation(q, spin);
        batch.Play(q, "spin");
    }
    return batch;
}

void perSprite(benchmark::State& state, long count) {
    state.counters["ns_per_sprite"] = benchmark::Counter(
        static_cast<double>(count) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

void BM_DrawBatch(benchmark::State& state) {
    Stage stage;
    batchOf(stage, kSprites);
    stage.runtime.Step(1.0f / 60);  // the mesh
    for (auto _ : state) stage.canvas->Draw();
    perSprite(state, kSprites);
}

void BM_DrawSingleQuads(benchmark::State& state) {
    Stage stage;
    for (int i = 0; i < kSprites; ++i) {
        auto& quad = stage.sprite().AddComponent<engine::QuadRenderer>();
        const engine::PixelRect& f = kFrames[i % 4];
        quad.SetSize({kSide, kSide});
        quad.GetMaterial().texture = kTexture;
        quad.GetMaterial().textureOffset = {f.left / 256.0f, 1 - (f.top + f.height) / 128.0f};
        quad.GetMaterial().textureScale = {f.width / 256.0f, f.height / 128.0f};
    }
    stage.runtime.Step(1.0f / 60);
    for (auto _ : state) stage.canvas->Draw();
    perSprite(state, kSprites);
}

void BM_BatchUpdate(benchmark::State& state) {
    Stage stage;
    engine::SpriteQuadManager& batch = batchOf(stage, static_cast<int>(state.range(0)));
    for (auto _ : state) batch.Update(1.0f / 60);
    perSprite(state, state.range(0));
}

BENCHMARK(BM_DrawBatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSingleQuads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchUpdate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Prints the two ratios after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double batch = times_["BM_DrawBatch"];
        const double single = times_["BM_DrawSingleQuads"];
        const double small = times_["BM_BatchUpdate/1000"];
        const double large = times_["BM_BatchUpdate/10000"];
        if (batch > 0 && single > 0)
            std::printf(
                "10k sprites drawn: single quads %.2f ms, one batch %.2f ms; %.1f times "
                "faster\n",
                single, batch, single / batch);
        if (small > 0 && large > 0)
            std::printf("batch update: 1k %.1f us, 10k %.1f us; cost ratio 10k/1k: %.2f\n", small,
                        large, large / small);
    }

  private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    const engine::SdlLibraries sdl(engine::VideoMode::Headless);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
