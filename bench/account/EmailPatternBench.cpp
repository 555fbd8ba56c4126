// Cost of the sign-in email check on long, crafted near-miss addresses of 2,000 and 20,000
// characters: many dot-separated local groups and one long domain label whose split between
// the pattern's two letter runs a backtracking matcher would retry at every position.
//
// After the table, the program prints the ratio of the 20,000 case to the 2,000 case for each
// shape (10 for a cost linear in the length).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "account/EmailPattern.h"

namespace {

enum class Shape { DottedLocal, LongLabel };

std::string Address(Shape shape, int length) {
    std::string address;
    if (shape == Shape::DottedLocal) {
        while (static_cast<int>(address.size()) < length - 12) address += "a.";
        return address + "@example.c0m";  // a digit in the top-level label
    }
    address = "ada@";
    address += std::string(static_cast<std::size_t>(length - 5), 'a');
    return address + "!";
}

std::map<std::pair<Shape, int>, double> nanosecondsPerCheck;

void BM_Check(benchmark::State& state) {
    const auto shape = static_cast<Shape>(state.range(0));
    const int length = static_cast<int>(state.range(1));
    const std::string address = Address(shape, length);
    for (auto _ : state) benchmark::DoNotOptimize(fairo::EmailPattern::Matches(address));
    state.SetLabel(shape == Shape::DottedLocal ? "dotted local part" : "long domain label");
}

class Collect : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string& name = run.benchmark_name();
            const auto slash = name.find('/');
            const auto second = name.find('/', slash + 1);
            const auto shape = static_cast<Shape>(std::stoi(name.substr(slash + 1)));
            const int length = std::stoi(name.substr(second + 1));
            nanosecondsPerCheck[{shape, length}] = run.GetAdjustedRealTime();
        }
    }
};

}  // namespace

BENCHMARK(BM_Check)->ArgsProduct({{0, 1}, {2000, 20000}});

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collect reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Shape shape : {Shape::DottedLocal, Shape::LongLabel}) {
        const double small = nanosecondsPerCheck[{shape, 2000}];
        const double large = nanosecondsPerCheck[{shape, 20000}];
        if (small > 0)
            std::printf("%s: 20,000 / 2,000 characters = %.1f\n",
                        shape == Shape::DottedLocal ? "dotted local part" : "long domain label",
                        large / small);
    }
    benchmark::Shutdown();
    return 0;
}
