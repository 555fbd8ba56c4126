#include "scribble/BoardPixels.h"

#include <algorithm>  // std::min, std::max, std::reverse, std::copy
#include <bit>        // std::bit_cast
#include <cmath>      // std::sqrt
#include <cstdlib>    // std::abs
#include <cstring>    // std::memcpy
#include <stdexcept>

namespace fairo {

namespace {

std::uint32_t Word(Rgba color) {
    return std::bit_cast<std::uint32_t>(color);
}

// floor(sqrt(v)) for v >= 0, exact for every value a radius up to 999 gives.
int IntSqrt(int v) {
    int root = static_cast<int>(std::sqrt(static_cast<double>(v)));
    while (root * root > v) --root;
    while ((root + 1) * (root + 1) <= v) ++root;
    return root;
}

// The points of a line on one row: a line is monotone in x and in y, so every row it crosses
// holds one unbroken run of its points.
struct RowRun {
    int y;
    int xMin;
    int xMax;
};

// Visits the line's points in the order the plain loops stamp them: Bresenham's 8-connected
// form (x and y may both step at once) or its 4-connected form (one axis a step).
template <typename Visit>
void WalkLine(int x0, int y0, int x1, int y1, bool fourConnected, Visit visit) {
    const int dx = std::abs(x1 - x0);
    const int dy = std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx - dy;
    for (;;) {
        visit(x0, y0);
        if (x0 == x1 && y0 == y1)
            return;
        const int e = 2 * error;
        if (fourConnected) {
            if (e > -dy) {
                error -= dy;
                x0 += sx;
            } else if (e < dx) {
                error += dx;
                y0 += sy;
            }
            continue;
        }
        if (e >= -dy) {
            error -= dy;
            x0 += sx;
        }
        if (e <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

}  // namespace

BoardPixels::BoardPixels(int width, int height, std::span<const std::uint8_t> picture)
    : width_(width), height_(height) {
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (width <= 0 || height <= 0 || picture.size() != count * 4)
        throw std::invalid_argument("board picture does not match its size");
    clearPixels_.resize(count);
    std::memcpy(clearPixels_.data(), picture.data(), picture.size());
    pixels_ = clearPixels_;
}

std::span<const std::uint8_t> BoardPixels::Bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(pixels_.data()), pixels_.size() * 4};
}

Rgba BoardPixels::At(int x, int y) const {
    return std::bit_cast<Rgba>(pixels_[static_cast<std::size_t>(y) * width_ + x]);
}

void BoardPixels::PaintDisc(int x, int y, int radius, Rgba color) {
    PaintLine(x, y, x, y, radius, color);
}

void BoardPixels::EraseDisc(int x, int y, int radius) {
    EraseLine(x, y, x, y, radius);
}

void BoardPixels::PaintLine(int x0, int y0, int x1, int y1, int radius, Rgba color) {
    const std::uint32_t word = Word(color);
    PaintRuns(x0, y0, x1, y1, false, radius,
              [this, word](int y, int left, int right) { FillSpan(y, left, right, word); });
}

void BoardPixels::EraseLine(int x0, int y0, int x1, int y1, int radius) {
    PaintRuns(x0, y0, x1, y1, true, radius,
              [this](int y, int left, int right) { CopySpanFromStart(y, left, right); });
}

// Row y of the union of the discs of a line is one span: each disc's span on that row holds
// its own centre's run, and the runs of neighbouring rows touch, so the spans of consecutive
// runs overlap or abut. The span reaches from the least left end to the greatest right end.
template <typename SpanWriter>
void BoardPixels::PaintRuns(int x0, int y0, int x1, int y1, bool fourConnected, int radius,
                            SpanWriter write) {
    const int r = radius;
    std::vector<RowRun> runs;
    WalkLine(x0, y0, x1, y1, fourConnected, [&runs](int x, int y) {
        if (!runs.empty() && runs.back().y == y) {
            runs.back().xMin = std::min(runs.back().xMin, x);
            runs.back().xMax = std::max(runs.back().xMax, x);
        } else {
            runs.push_back({y, x, x});
        }
    });
    if (runs.front().y > runs.back().y)
        std::reverse(runs.begin(), runs.end());

    // A disc's reach left and right of its centre on the row dy away, for dy in [-r, r).
    std::vector<int> left(2 * r), right(2 * r);
    for (int dy = -r; dy < r; ++dy) {
        const int half = IntSqrt(r * r - dy * dy);
        left[dy + r] = half;
        right[dy + r] = std::min(half, r - 1);
    }

    const int rowFirst = std::max(0, runs.front().y - r);
    const int rowLast = std::min(height_ - 1, runs.back().y + r - 1);
    std::size_t first = 0;  // runs[first, last) have a disc reaching the current row
    std::size_t last = 0;
    for (int y = rowFirst; y <= rowLast; ++y) {
        while (last < runs.size() && runs[last].y <= y + r) ++last;
        while (first < last && runs[first].y < y - r + 1) ++first;
        int spanLeft = width_;
        int spanRight = -1;
        for (std::size_t k = first; k < last; ++k) {
            const int row = y - runs[k].y + r;
            spanLeft = std::min(spanLeft, runs[k].xMin - left[row]);
            spanRight = std::max(spanRight, runs[k].xMax + right[row]);
        }
        spanLeft = std::max(spanLeft, 0);
        spanRight = std::min(spanRight, width_ - 1);
        if (spanLeft <= spanRight)
            write(y, spanLeft, spanRight);
    }
}

void BoardPixels::FillSpan(int y, int left, int right, std::uint32_t word) {
    auto* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
    std::fill(row + left, row + right + 1, word);
}

void BoardPixels::CopySpanFromStart(int y, int left, int right) {
    const std::size_t offset = static_cast<std::size_t>(y) * width_ + left;
    std::memcpy(pixels_.data() + offset, clearPixels_.data() + offset,
                static_cast<std::size_t>(right - left + 1) * sizeof(std::uint32_t));
}

void BoardPixels::FloodFill(int x, int y, Rgba color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    const std::uint32_t paint = Word(color);
    auto at = [this](int px, int py) -> std::uint32_t& {
        return pixels_[static_cast<std::size_t>(py) * width_ + px];
    };
    const std::uint32_t target = at(x, y);
    if (target == paint)
        return;
    // The plain fill paints a pixel when it is reached as a neighbour, so its start is painted
    // only through a neighbour of the same colour.
    const bool startHasNeighbour =
        (y > 0 && at(x, y - 1) == target) || (x + 1 < width_ && at(x + 1, y) == target) ||
        (x > 0 && at(x - 1, y) == target) || (y + 1 < height_ && at(x, y + 1) == target);
    if (!startHasNeighbour)
        return;

    struct Seed {
        int x, y;
    };
    std::vector<Seed> seeds{{x, y}};
    while (!seeds.empty()) {
        const Seed seed = seeds.back();
        seeds.pop_back();
        if (at(seed.x, seed.y) != target)
            continue;
        int spanLeft = seed.x;
        while (spanLeft > 0 && at(spanLeft - 1, seed.y) == target) --spanLeft;
        int spanRight = seed.x;
        while (spanRight + 1 < width_ && at(spanRight + 1, seed.y) == target) ++spanRight;
        FillSpan(seed.y, spanLeft, spanRight, paint);
        for (const int row : {seed.y - 1, seed.y + 1}) {
            if (row < 0 || row >= height_)
                continue;
            for (int px = spanLeft; px <= spanRight; ++px)
                if (at(px, row) == target && (px == spanLeft || at(px - 1, row) != target))
                    seeds.push_back({px, row});
        }
    }
}

void BoardPixels::Clear() {
    std::copy(clearPixels_.begin(), clearPixels_.end(), pixels_.begin());
}

}  // namespace fairo
