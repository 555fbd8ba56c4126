// Cost of stepping running actions once per frame, through the engine's frame loop, at 1,000
// and 10,000 running actions: moves, colour fades, and endless sequences of a move and a fade
// (a repeat of a sequence, which also pays for the completions and restarts; one of its
// children runs at a time, but the engine steps all four action components). Each animation
// has its own holder and its own target, as callers build them. A baseline of components with
// an empty per-frame step shows what the frame loop itself costs per component.
//
// After the table, the program prints for each kind the cost per running action at 10,000
// and the ratio of the 10,000 frame to the 1,000 frame (10 for a cost linear in the count).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Material.h"
#include "framework/CChangeColorMat.h"
#include "framework/CMoveBy.h"
#include "framework/CMoveTo.h"
#include "framework/CRepeat.h"
#include "framework/CSequence.h"

namespace {

using framework::CAction;
using framework::CChangeColorMat;
using framework::CMoveBy;
using framework::CMoveTo;
using framework::CRepeat;
using framework::CSequence;

constexpr float kFrame = 1.0f / 60;
// Long enough that a single move or fade never completes while measured.
constexpr float kForever = 1e7f;

class Idle : public engine::Component {
  protected:
    void OnUpdate() override {}
};

engine::SceneObject& makeTarget(engine::Scene& scene, int i) {
    engine::SceneObject& target = scene.CreateObject("target");
    target.GetTransform().SetPosition({static_cast<float>(i), 0, 0});
    return target;
}

enum class Kind { Idle, Move, Fade, Sequence };

// The fades' materials stand alone, as a quad would hold them, so that the figures are the
// actions' own and not those of the quads' components.
using Materials = std::vector<std::shared_ptr<engine::Material>>;

void build(engine::Scene& scene, Kind kind, int count, Materials& materials) {
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& holder = scene.CreateObject("holder");
        engine::SceneObject& target = makeTarget(scene, i);
        switch (kind) {
            case Kind::Idle:
                holder.AddComponent<Idle>();
                break;
            case Kind::Move:
                CMoveTo::create(holder, target.Handle(), {1000, 1000}, kForever).runAction();
                break;
            case Kind::Fade: {
                auto& fade = holder.AddComponent<CChangeColorMat>();
                fade.actionWith(materials.emplace_back(std::make_shared<engine::Material>()),
                                engine::Color::Clear(), kForever);
                fade.runAction();
                break;
            }
            case Kind::Sequence: {
                auto& move = holder.AddComponent<CMoveBy>();
                move.actionWith(target.Handle(), {1, 1}, 0.5f);
                auto& fade = holder.AddComponent<CChangeColorMat>();
                fade.actionWith(materials.emplace_back(std::make_shared<engine::Material>()),
                                engine::Color::Clear(), 0.5f);
                CSequence& sequence = CSequence::create(holder, {move, fade});
                CRepeat::create(holder, sequence, -1).runAction();
                break;
            }
        }
    }
}

void stepActions(benchmark::State& state, Kind kind) {
    const int count = static_cast<int>(state.range(0));
    engine::Runtime runtime({.dataDir = {}, .echoLog = false});
    Materials materials;
    build(runtime.CurrentScene(), kind, count, materials);
    runtime.Step(kFrame);  // starts the components
    for (auto _ : state) runtime.Step(kFrame);
    state.counters["per_action"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Idle(benchmark::State& state) {
    stepActions(state, Kind::Idle);
}
void BM_Move(benchmark::State& state) {
    stepActions(state, Kind::Move);
}
void BM_Fade(benchmark::State& state) {
    stepActions(state, Kind::Fade);
}
void BM_Sequence(benchmark::State& state) {
    stepActions(state, Kind::Sequence);
}
BENCHMARK(BM_Idle)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Move)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Fade)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sequence)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Keeps the seconds per running action of every run, to print the scaling afterwards.
class ScalingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                perAction_[run.benchmark_name()] = run.counters.at("per_action").value;
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-12s %18s %18s %14s\n", "kind", "ns/action at 1k", "ns/action at 10k",
                    "10k/1k frame");
        for (const char* kind : {"BM_Idle", "BM_Move", "BM_Fade", "BM_Sequence"}) {
            const auto small = perAction_.find(std::string(kind) + "/1000");
            const auto large = perAction_.find(std::string(kind) + "/10000");
            if (small == perAction_.end() || large == perAction_.end())
                continue;
            std::printf("%-12s %18.1f %18.1f %14.2f\n", kind + 3, small->second * 1e9,
                        large->second * 1e9, large->second * 10000 / (small->second * 1000));
        }
    }

  private:
    std::map<std::string, double> perAction_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ScalingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
