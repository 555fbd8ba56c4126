// The drawing board's operations written as the plain loops they are defined by: a stamp visits
// all 4r² cells of its square at every point of a line, and the fill spreads through two queues
// pixel by pixel. Slow on purpose; tests and the board benchmark hold the fast board to it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <queue>
#include <span>
#include <vector>

namespace fairo::testing {

class LiteralBoard {
  public:
    LiteralBoard(int width, int height, std::span<const std::uint8_t> picture)
        : width(width),
          height(height),
          pixels(picture.begin(), picture.end()),
          clearPixels(pixels) {}

    void DrawDot(int x, int y, int r, const std::uint8_t color[4]) { Stamp(x, y, r, color); }
    void EraseWithImage(int x, int y, int r) { Stamp(x, y, r, nullptr); }

    // 8-connected: both axes may step at once.
    void PlotLine(int x0, int y0, int x1, int y1, int r, const std::uint8_t color[4]) {
        const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int error = dx - dy;
        for (;;) {
            DrawDot(x0, y0, r, color);
            if (x0 == x1 && y0 == y1)
                break;
            const int e = 2 * error;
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

    // 4-connected: one axis a step.
    void EraseWithImageLine(int x0, int y0, int x1, int y1, int r) {
        const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int error = dx - dy;
        for (;;) {
            EraseWithImage(x0, y0, r);
            if (x0 == x1 && y0 == y1)
                break;
            const int e = 2 * error;
            if (e > -dy) {
                error -= dy;
                x0 += sx;
            } else if (e < dx) {
                error += dx;
                y0 += sy;
            }
        }
    }

    void CallFloodFill(int x, int y, const std::uint8_t color[4]) {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        std::uint8_t target[4];
        std::memcpy(target, &pixels[Index(x, y)], 4);
        if (std::memcmp(target, color, 4) == 0)
            return;
        std::queue<int> xs, ys;
        xs.push(x);
        ys.push(y);
        while (!xs.empty()) {
            const int e = xs.front(), f = ys.front();
            xs.pop();
            ys.pop();
            const int neighbours[4][2] = {{e, f - 1}, {e + 1, f}, {e - 1, f}, {e, f + 1}};
            for (const auto& n : neighbours) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= width || n[1] >= height)
                    continue;
                if (std::memcmp(&pixels[Index(n[0], n[1])], target, 4) != 0)
                    continue;
                xs.push(n[0]);
                ys.push(n[1]);
                std::memcpy(&pixels[Index(n[0], n[1])], color, 4);
            }
        }
    }

    void ClearBoard() { pixels = clearPixels; }

    int width;
    int height;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> clearPixels;

  private:
    std::size_t Index(int x, int y) const { return (static_cast<std::size_t>(y) * width + x) * 4; }

    // A disc of cells dx, dy in [-r, r) with dx² + dy² <= r²: the colour, or with none the
    // starting picture.
    void Stamp(int x, int y, int r, const std::uint8_t* color) {
        const int side = 2 * r;
        for (int i = 0; i < side * side; ++i) {
            const int dx = i % side - r, dy = i / side - r;
            if (dx * dx + dy * dy > r * r)
                continue;
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= width || py >= height)
                continue;
            const std::size_t at = Index(px, py);
            std::memcpy(&pixels[at], color ? color : &clearPixels[at], 4);
        }
    }
};

}  // namespace fairo::testing
