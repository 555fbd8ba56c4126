#include "scribble/BoardPixels.h"

#include <algorithm>  // std::min, std::max, std::reverse, std::copy
#include <bit>        // std::bit_cast
#include <cmath>      // std::sqrt
#include <cstdlib>    // std::abs
#include <cstring>    // std::memcpy
#include <limits>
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
// its own centre's run of line points, and the runs of neighbouring rows touch, so the spans of
// consecutive runs overlap or abut. The span reaches from the least left end to the greatest
// right end. A line is monotone in x and y, so its rows hold one run each, on consecutive rows.
template <typename SpanWriter>
void BoardPixels::PaintRuns(int x0, int y0, int x1, int y1, bool fourConnected, int radius,
                            SpanWriter write) {
    const int r = radius;
    const int yLow = std::min(y0, y1);
    const int runCount = std::abs(y1 - y0) + 1;  // run k lies on row yLow + k
    runLeft_.assign(runCount, std::numeric_limits<int>::max());
    runRight_.assign(runCount, std::numeric_limits<int>::min());
    WalkLine(x0, y0, x1, y1, fourConnected, [&](int x, int y) {
        const int k = y - yLow;
        runLeft_[k] = std::min(runLeft_[k], x);
        runRight_[k] = std::max(runRight_[k], x);
    });

    // A disc's reach left and right of its centre on the row dy away, for dy from r - 1 down
    // to -r: the runs of a row's window, in order, meet the rows of their discs in this order.
    reachLeft_.resize(2 * r);
    reachRight_.resize(2 * r);
    for (int i = 0; i < 2 * r; ++i) {
        const int dy = r - 1 - i;
        const int half = IntSqrt(r * r - dy * dy);
        reachLeft_[i] = half;
        reachRight_[i] = std::min(half, r - 1);
    }

    // Runs lie in x order too. Where x grows with y, the runs at or above a row start further
    // right and reach less far the further up they are, so of them only the nearest can hold
    // the row's left end; likewise for the right end below the row, and mirrored where x falls.
    const bool rising = (x1 - x0) * (y1 - y0) >= 0;
    auto leftEnd = [this, r, yLow](int y, int from, int to) {
        int end = width_;
        const int* lefts = runLeft_.data();
        const int* reach = reachLeft_.data();
        const int offset = r - 1 - (y - yLow);  // run k meets its disc's row k + offset
        for (int k = from; k < to; ++k) end = std::min(end, lefts[k] - reach[k + offset]);
        return end;
    };
    auto rightEnd = [this, r, yLow](int y, int from, int to) {
        int end = -1;
        const int* rights = runRight_.data();
        const int* reach = reachRight_.data();
        const int offset = r - 1 - (y - yLow);
        for (int k = from; k < to; ++k) end = std::max(end, rights[k] + reach[k + offset]);
        return end;
    };

    const int rowFirst = std::max(0, yLow - r);
    const int rowLast = std::min(height_ - 1, yLow + runCount - 1 + r - 1);
    for (int y = rowFirst; y <= rowLast; ++y) {
        // Runs whose discs reach row y: dy = y - (yLow + k) in [-r, r).
        const int kFirst = std::max(0, y - yLow - r + 1);
        const int kLast = std::min(runCount, y - yLow + r + 1);
        const int kRow = y - yLow;                   // the run on row y, if the line crosses it
        const int belowEnd = std::min(kLast, kRow);  // runs [kFirst, belowEnd) lie below
        const int aboveStart = std::max(kFirst, kRow + 1);  // runs [aboveStart, kLast) above
        const int atOrAbove = std::max(kFirst, kRow);       // the nearest, if below kLast
        const int atOrBelow = std::min(kLast - 1, kRow);    // the nearest, if kFirst or more
        int spanLeft;
        int spanRight;
        if (rising) {
            spanLeft = std::min(leftEnd(y, kFirst, belowEnd),
                                leftEnd(y, atOrAbove, std::min(atOrAbove + 1, kLast)));
            spanRight = std::max(rightEnd(y, aboveStart, kLast),
                                 rightEnd(y, std::max(atOrBelow, kFirst), atOrBelow + 1));
        } else {
            spanLeft = std::min(leftEnd(y, aboveStart, kLast),
                                leftEnd(y, std::max(atOrBelow, kFirst), atOrBelow + 1));
            spanRight = std::max(rightEnd(y, kFirst, belowEnd),
                                 rightEnd(y, atOrAbove, std::min(atOrAbove + 1, kLast)));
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
    std::uint32_t* const board = pixels_.data();
    auto row = [board, this](int py) {
        return board + static_cast<std::size_t>(py) * width_;
    };
    const std::uint32_t target = row(y)[x];
    if (target == paint)
        return;
    // The plain fill paints a pixel when it is reached as a neighbour, so its start is painted
    // only through a neighbour of the same colour.
    const bool startHasNeighbour =
        (y > 0 && row(y - 1)[x] == target) || (x + 1 < width_ && row(y)[x + 1] == target) ||
        (x > 0 && row(y)[x - 1] == target) || (y + 1 < height_ && row(y + 1)[x] == target);
    if (!startHasNeighbour)
        return;

    // A seed's span was reached from row y - direction, whose span [parentLeft, parentRight]
    // is painted already: that row needs a look only beyond it.
    struct Seed {
        int x, y, direction, parentLeft, parentRight;
    };
    std::vector<Seed> seeds{{x, y, 1, 1, 0}};
    auto seedRow = [&](int py, int from, int to, int direction, int left, int right) {
        if (py < 0 || py >= height_)
            return;
        const std::uint32_t* pixels = row(py);
        for (int px = from; px <= to; ++px) {
            if (pixels[px] != target)
                continue;
            seeds.push_back({px, py, direction, left, right});
            while (px + 1 <= to && pixels[px + 1] == target) ++px;
        }
    };
    while (!seeds.empty()) {
        const Seed seed = seeds.back();
        seeds.pop_back();
        std::uint32_t* pixels = row(seed.y);
        if (pixels[seed.x] != target)
            continue;
        int left = seed.x;
        while (left > 0 && pixels[left - 1] == target) --left;
        int right = left;
        while (right < width_ && pixels[right] == target) pixels[right++] = paint;
        --right;
        seedRow(seed.y + seed.direction, left, right, seed.direction, left, right);
        const int back = seed.y - seed.direction;
        seedRow(back, left, std::min(right, seed.parentLeft - 1), -seed.direction, left, right);
        seedRow(back, std::max(left, seed.parentRight + 1), right, -seed.direction, left, right);
    }
}

void BoardPixels::Clear() {
    std::copy(clearPixels_.begin(), clearPixels_.end(), pixels_.begin());
}

}  // namespace fairo
