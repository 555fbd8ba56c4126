// Cost of one frame with many active components that each do a little work, per component
// step, and how it grows from 1,000 to 10,000 components (linear growth gives a ratio near 10).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "engine/core/Runtime.h"

namespace {

// Moves its object a little every frame: the kind of work a scrolling obstacle does.
class Drifter : public engine::Component {
  protected:
    void OnUpdate() override {
        engine::Transform& t = GetTransform();
        engine::Vec3 p = t.LocalPosition();
        p.x -= 1.5f * GetRuntime().GetClock().DeltaTime();
        if (p.x < -10)
            p.x += 20;
        t.SetLocalPosition(p);
    }
};

std::map<long, double> nsPerStep;

void BM_Frame(benchmark::State& state) {
    const long count = state.range(0);
    engine::Runtime rt(
        {.dataDir = std::filesystem::temp_directory_path() / "fairo-bench", .echoLog = false});
    for (long i = 0; i < count; ++i) rt.CurrentScene().CreateObject("c").AddComponent<Drifter>();
    rt.Step(1.0f / 60);  // starts them all
    for (auto _ : state) rt.Step(1.0f / 60);
    state.counters["ns_per_component_step"] = benchmark::Counter(
        static_cast<double>(count) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Prints the per-step costs and the 10k/1k ratio of the frame cost after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            nsPerStep[run.per_family_instance_index == 0 ? 1000 : 10000] =
                run.GetAdjustedRealTime() * 1000.0 /
                (run.per_family_instance_index == 0 ? 1000.0 : 10000.0);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (nsPerStep.size() == 2)
            std::printf("ns per component step: 1k %.2f, 10k %.2f; frame cost ratio 10k/1k: %.2f\n",
                        nsPerStep[1000], nsPerStep[10000],
                        nsPerStep[10000] * 10000.0 / (nsPerStep[1000] * 1000.0));
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
