// The drawing board's pixels: 4 bytes a pixel (red, green, blue, alpha), rows from the bottom
// up, and the starting picture the eraser and a clear restore.
//
// Every operation changes exactly the pixels of the plain stamp-per-point loops (a disc visits
// dx, dy in [-r, r) with dx² + dy² <= r² at every point of a Bresenham line; a fill spreads over
// the 4-connected region of the start's exact colour) but writes each pixel once: a line of
// discs is painted row by row as one span per row, the eraser copies those spans from the
// starting picture, and the fill runs span by span.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace fairo {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

class BoardPixels {
  public:
    // `picture` holds width × height pixels in the board's layout; it becomes both the board
    // and its starting picture.
    BoardPixels(int width, int height, std::span<const std::uint8_t> picture);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The board in its byte layout, ready for a texture upload.
    std::span<const std::uint8_t> Bytes() const;
    Rgba At(int x, int y) const;

    // Points may lie off the board; only the part on it is painted. The radius is at least 1.
    void PaintDisc(int x, int y, int radius, Rgba color);
    void EraseDisc(int x, int y, int radius);
    // A disc at every point of the 8-connected line, both ends included.
    void PaintLine(int x0, int y0, int x1, int y1, int radius, Rgba color);
    // A starting-picture disc at every point of the 4-connected line, both ends included.
    void EraseLine(int x0, int y0, int x1, int y1, int radius);
    // Repaints the start's 4-connected region of its exact colour. Nothing changes for a start
    // off the pixel grid, a region already in `color`, or a lone start pixel.
    void FloodFill(int x, int y, Rgba color);
    // Back to the starting picture.
    void Clear();

  private:
    template <typename SpanWriter>
    void PaintRuns(int x0, int y0, int x1, int y1, bool fourConnected, int radius,
                   SpanWriter write);
    void FillSpan(int y, int left, int right, std::uint32_t word);
    void CopySpanFromStart(int y, int left, int right);

    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    std::vector<std::uint32_t> clearPixels_;
    // Scratch space of the line painter, kept to spare an allocation a stroke.
    std::vector<int> runLeft_, runRight_, reachLeft_, reachRight_;
};

}  // namespace fairo
