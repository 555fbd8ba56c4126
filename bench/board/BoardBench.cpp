// The board's three heavy operations on the 1024 × 768 board, each measured against the plain
// loop it replaces and against the raw memory work it cannot beat:
//   P1 a brush line of 1,000 stamps at r = 24 against the stamp-per-point loop and a plain fill
//      of as many pixels as the line covers;
//   P2 an eraser line of 100 points at r = 240 against the stamp-per-point loop and a memcpy of
//      the bytes it covers;
//   P3 a flood fill of the whole board against the two-queue fill and a memcpy of the board.
// Before timing, every fast operation is checked to leave the same bytes as its plain loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "scribble/BoardPixels.h"
#include "support/LiteralBoard.h"

namespace {

using fairo::BoardPixels;
using fairo::Rgba;
using fairo::testing::LiteralBoard;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr Rgba kInk{20, 20, 160, 255};
// Its alpha of 4 matches neither Picture's 255 nor kInk's, so a pixel painted with it always
// compares as changed.
constexpr Rgba kMarker{1, 2, 3, 4};  // a colour the pictures never hold

// End points are inclusive. An 8-connected line has max(|dx|, |dy|) + 1 points, so the brush's 999
// by 500 gives 1,000; a 4-connected one has |dx| + |dy| + 1, so the eraser's 70 by 29 gives 100.
struct Line {
    int x0, y0, x1, y1, radius;
};
constexpr Line kBrushLine{12, 100, 1011, 600, 24};    // 1,000 points, 8-connected
constexpr Line kEraserLine{300, 384, 370, 413, 240};  // 100 points, 4-connected

// Views a colour as four consecutive bytes from r onwards, the form LiteralBoard takes. The
// pointer is valid only as long as the colour passed in.
const std::uint8_t* Bytes(const Rgba& c) {
    return &c.r;
}

// Soft bands of colour: a starting picture with something to restore.
std::vector<std::uint8_t> Picture() {
    std::vector<std::uint8_t> bytes(kWidth * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p = &bytes[(y * kWidth + x) * 4];
            // Both sums stay within a byte: red ends at 200 + 767 / 64 = 211 and green at 180 +
            // 1023 / 128 = 187.
            p[0] = static_cast<std::uint8_t>(200 + y / 64);
            p[1] = static_cast<std::uint8_t>(180 + x / 128);
            p[2] = 150, p[3] = 255;
        }
    return bytes;
}

std::vector<std::uint8_t> Uniform(Rgba c) {
    std::vector<std::uint8_t> bytes(kWidth * kHeight * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 4) std::memcpy(&bytes[i], Bytes(c), 4);
    return bytes;
}

// Counts pixels, not bytes: a pixel differing in several channels adds one. The second span must
// be at least as long as the first.
std::size_t CountChanged(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    std::size_t changed = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) changed += std::memcmp(&a[i], &b[i], 4) != 0;
    return changed;
}

// Paints the line once in kMarker and counts the pixels that differ from the start, so a pixel
// under many overlapping stamps counts once.
std::size_t BrushPixels() {
    BoardPixels board(kWidth, kHeight, Picture());
    board.PaintLine(kBrushLine.x0, kBrushLine.y0, kBrushLine.x1, kBrushLine.y1, kBrushLine.radius,
                    kMarker);
    return CountChanged(board.Bytes(), Picture());
}

std::size_t EraserPixels() {
    const auto marked = Uniform(kMarker);
    BoardPixels board(kWidth, kHeight, Picture());
    // The farthest corner is 640 pixels from the centre, so radius 999 covers the whole board.
    // Whatever no longer equals kMarker after the erase was restored by the eraser.
    board.PaintDisc(kWidth / 2, kHeight / 2, 999, kMarker);
    board.EraseLine(kEraserLine.x0, kEraserLine.y0, kEraserLine.x1, kEraserLine.y1,
                    kEraserLine.radius);
    return CountChanged(board.Bytes(), marked);
}

// Runs brush, eraser and flood fill in turn on two boards that start from the same picture, then
// compares them once at the end. Each step works on the result of the one before.
bool SamePixels() {
    const auto picture = Picture();
    BoardPixels fast(kWidth, kHeight, picture);
    LiteralBoard plain(kWidth, kHeight, picture);
    const Line& b = kBrushLine;
    fast.PaintLine(b.x0, b.y0, b.x1, b.y1, b.radius, kInk);
    plain.PlotLine(b.x0, b.y0, b.x1, b.y1, b.radius, Bytes(kInk));
    const Line& e = kEraserLine;
    fast.EraseLine(e.x0, e.y0, e.x1, e.y1, e.radius);
    plain.EraseWithImageLine(e.x0, e.y0, e.x1, e.y1, e.radius);
    fast.FloodFill(0, 0, kMarker);
    plain.CallFloodFill(0, 0, Bytes(kMarker));
    const auto bytes = fast.Bytes();
    return std::equal(bytes.begin(), bytes.end(), plain.pixels.begin());
}

void BM_BrushLine(benchmark::State& state) {
    BoardPixels board(kWidth, kHeight, Picture());
    const Line& l = kBrushLine;
    // Each round repaints the same line, so after the first the bytes keep their values;
    // ClobberMemory makes the compiler treat memory as read, so it cannot drop the repeated
    // stores.
    for (auto _ : state) {
        board.PaintLine(l.x0, l.y0, l.x1, l.y1, l.radius, kInk);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BrushLine)->Unit(benchmark::kMicrosecond);

void BM_BrushLinePlain(benchmark::State& state) {
    LiteralBoard board(kWidth, kHeight, Picture());
    const Line& l = kBrushLine;
    for (auto _ : state) {
        board.PlotLine(l.x0, l.y0, l.x1, l.y1, l.radius, Bytes(kInk));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BrushLinePlain)->Unit(benchmark::kMicrosecond);

void BM_BrushFillOfItsPixels(benchmark::State& state) {
    // One 32-bit word per covered pixel, laid out contiguously. The count is worked out here,
    // before the timed loop.
    std::vector<std::uint32_t> target(BrushPixels());
    const auto word = std::bit_cast<std::uint32_t>(kInk);
    for (auto _ : state) {
        std::fill(target.begin(), target.end(), word);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BrushFillOfItsPixels)->Unit(benchmark::kMicrosecond);

void BM_EraserLine(benchmark::State& state) {
    BoardPixels board(kWidth, kHeight, Picture());
    // The ink is laid once, outside the timing, so the first round removes it and later rounds
    // erase an area already restored.
    board.PaintDisc(kWidth / 2, kHeight / 2, 999, kInk);
    const Line& l = kEraserLine;
    for (auto _ : state) {
        board.EraseLine(l.x0, l.y0, l.x1, l.y1, l.radius);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EraserLine)->Unit(benchmark::kMicrosecond);

void BM_EraserLinePlain(benchmark::State& state) {
    LiteralBoard board(kWidth, kHeight, Picture());
    const Line& l = kEraserLine;
    for (auto _ : state) {
        board.EraseWithImageLine(l.x0, l.y0, l.x1, l.y1, l.radius);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EraserLinePlain)->Unit(benchmark::kMicrosecond);

void BM_EraserMemcpyOfItsBytes(benchmark::State& state) {
    // Four bytes for each pixel the eraser covers. Both buffers are written when they are built,
    // so first-touch page costs stay out of the timed copies.
    const std::size_t bytes = EraserPixels() * 4;
    std::vector<std::uint8_t> from(bytes, 7), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EraserMemcpyOfItsBytes)->Unit(benchmark::kMicrosecond);

// Each round fills the whole board, alternating two colours.
void BM_WholeBoardFill(benchmark::State& state) {
    // A board of one colour makes the region around the centre the whole board. Every round leaves
    // it uniform again, so the next fill has the same amount of work, provided its colour differs
    // from the current one.
    BoardPixels board(kWidth, kHeight, Uniform(kInk));
    bool marked = false;
    for (auto _ : state) {
        board.FloodFill(kWidth / 2, kHeight / 2, marked ? kInk : kMarker);
        // Tracks which colour the board now holds, so that the next round picks the other.
        marked = !marked;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WholeBoardFill)->Unit(benchmark::kMicrosecond);

void BM_WholeBoardFillPlain(benchmark::State& state) {
    LiteralBoard board(kWidth, kHeight, Uniform(kInk));
    bool marked = false;
    for (auto _ : state) {
        board.CallFloodFill(kWidth / 2, kHeight / 2, Bytes(marked ? kInk : kMarker));
        marked = !marked;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WholeBoardFillPlain)->Unit(benchmark::kMicrosecond);

void BM_BoardMemcpy(benchmark::State& state) {
    // The whole board is 1024 × 768 × 4 = 3,145,728 bytes.
    std::vector<std::uint8_t> from = Uniform(kInk), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BoardMemcpy)->Unit(benchmark::kMicrosecond);

// Prints each claim's two ratios after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Times are kept under the benchmark's name, which Claim looks up, so renaming a benchmark
        // means changing the strings in Finalize too. A later run with the same name replaces the
        // earlier one.
        for (const Run& run : runs) seconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        Claim("P1 brush line", "BM_BrushLine", "BM_BrushLinePlain", 25, "BM_BrushFillOfItsPixels",
              5, "a fill of its pixels");
        Claim("P2 eraser line", "BM_EraserLine", "BM_EraserLinePlain", 300,
              "BM_EraserMemcpyOfItsBytes", 4, "a memcpy of its bytes");
        Claim("P3 whole-board fill", "BM_WholeBoardFill", "BM_WholeBoardFillPlain", 6,
              "BM_BoardMemcpy", 12, "a memcpy of the board");
    }

  private:
    // Prints nothing unless all three times are present, as when a filter leaves one out; the
    // check also keeps operator[] from inserting a zero to divide by. With fast 10, plain 300 and
    // memory 4 it reports 30x and 2.50x, both met for P1. The verdict uses unrounded values, so
    // 24.8 prints as 25x yet is MISSED against 25.
    void Claim(const char* what, const std::string& fast, const std::string& plain, double atLeast,
               const std::string& memory, double within, const char* memoryName) {
        if (!seconds_.contains(fast) || !seconds_.contains(plain) || !seconds_.contains(memory))
            return;
        const double speedUp = seconds_[plain] / seconds_[fast];
        const double overMemory = seconds_[fast] / seconds_[memory];
        std::printf(
            "%s: %.0fx faster than the plain loop (at least %.0fx: %s), %.2fx %s (within %.0fx: "
            "%s)\n",
            what, speedUp, atLeast, speedUp >= atLeast ? "met" : "MISSED", overMemory, memoryName,
            within, overMemory <= within ? "met" : "MISSED");
    }

    // Time per iteration in each benchmark's own unit. All of them here use microseconds, so the
    // ratios need no conversion.
    std::map<std::string, double> seconds_;
};

}  // namespace

// A disagreement between the boards exits with 1 before any timing. A missed claim is only printed
// and leaves the exit status at 0.
int main(int argc, char** argv) {
    if (!SamePixels()) {
        std::fprintf(stderr, "the fast board and the plain loops disagree; nothing timed\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
