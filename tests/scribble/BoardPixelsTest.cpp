// The fast board against the plain loops it stands for: every stroke of a seeded table must
// leave both boards byte-identical.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "scribble/BoardPixels.h"
#include "support/LiteralBoard.h"

namespace fairo {
namespace {

// The shapes of StartingPicture and the fill points in kCases are written for this size; the
// ring's fill at (128, 70), for one, needs a board wider than 128. The sides differ, so a mix-up
// of rows and columns shows as a mismatch.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

// The order matters: StartingPicture takes entry 0 for the frame, 1 and 2 for the bands, 3 for
// half the checkerboard and the stray pixels, 4 for the ring. Entry 3 has alpha 128, so the
// comparison covers a colour that is not opaque.
const std::vector<Rgba> kPalette = {{0, 0, 0, 255},
                                    {255, 255, 255, 255},
                                    {220, 40, 40, 255},
                                    {30, 90, 200, 128},
                                    {250, 200, 0, 255}};

// Bands, a framed box, a ring, a checkerboard patch (every pixel a lone one) and stray single
// pixels: regions for fills of every kind.
std::vector<std::uint8_t> StartingPicture() {
    std::vector<std::uint8_t> bytes(kWidth * kHeight * 4);
    auto put = [&bytes](int x, int y, Rgba c) {
        // Rows follow one another from y = 0, four bytes a pixel: (30, 30) starts at byte (30 *
        // 160 + 30) * 4 = 19320.
        std::uint8_t* p = &bytes[(y * kWidth + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    };
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Four bands of 30 rows, entry 1 for rows 0 to 29, entry 2 for 30 to 59, then the same
            // again.
            put(x, y, kPalette[1 + (y / 30) % 2]);
            // The frame is two pixels thick and its inside keeps the bands, so the colour inside
            // changes at y = 30.
            if (x >= 10 && x < 60 && y >= 10 && y < 50 && (x < 12 || x >= 58 || y < 12 || y >= 48))
                put(x, y, kPalette[0]);
            // Squared distance from (110, 70), kept in integers. At (128, 70) it is 18 * 18 = 324,
            // between 225 and 400, so that pixel is on the ring.
            const int rx = x - 110, ry = y - 70, d = rx * rx + ry * ry;
            if (d >= 15 * 15 && d <= 20 * 20)
                put(x, y, kPalette[4]);
            // An odd x + y takes entry 3: (75, 10) sums to 85, and its four side neighbours are
            // even and take entry 1.
            if (x >= 70 && x < 90 && y >= 5 && y < 25)
                put(x, y, kPalette[(x + y) % 2 ? 3 : 1]);
        }
    // Put down last, so they overwrite the shapes. The remainders keep them on the board: i = 5
    // gives 185 % 160 and 265 % 120, the pixel (25, 25) inside the box.
    for (int i = 0; i < 20; ++i) put((i * 37) % kWidth, (i * 53) % kHeight, kPalette[3]);
    return bytes;
}

// One stroke kept as data, so that it can be applied to both boards and named when they differ.
// Discs and fills ignore the second point, and fills ignore the radius too.
struct Op {
    // Fill must stay last, because Strokes::Stroke casts a number from 0 to 3 to this type, and
    // Describe looks up its names in this same order.
    enum Kind { Disc, Line, Erase, EraseLine, Fill } kind;
    int x0, y0, x1, y1, radius;
    Rgba color;
};

// Sends one stroke to both boards with equal arguments; the plain one takes its colour as four
// bytes.
void Apply(const Op& op, BoardPixels& fast, testing::LiteralBoard& plain) {
    const std::uint8_t c[4] = {op.color.r, op.color.g, op.color.b, op.color.a};
    switch (op.kind) {
        case Op::Disc:
            fast.PaintDisc(op.x0, op.y0, op.radius, op.color);
            plain.DrawDot(op.x0, op.y0, op.radius, c);
            break;
        case Op::Line:
            fast.PaintLine(op.x0, op.y0, op.x1, op.y1, op.radius, op.color);
            plain.PlotLine(op.x0, op.y0, op.x1, op.y1, op.radius, c);
            break;
        case Op::Erase:
            fast.EraseDisc(op.x0, op.y0, op.radius);
            plain.EraseWithImage(op.x0, op.y0, op.radius);
            break;
        case Op::EraseLine:
            fast.EraseLine(op.x0, op.y0, op.x1, op.y1, op.radius);
            plain.EraseWithImageLine(op.x0, op.y0, op.x1, op.y1, op.radius);
            break;
        case Op::Fill:
            fast.FloodFill(op.x0, op.y0, op.color);
            plain.CallFloodFill(op.x0, op.y0, c);
            break;
    }
}

std::string Describe(const Op& op) {
    static const char* kinds[] = {"disc", "line", "erase", "erase line", "fill"};
    return std::string(kinds[op.kind]) + " (" + std::to_string(op.x0) + "," +
           std::to_string(op.y0) + ")-(" + std::to_string(op.x1) + "," + std::to_string(op.y1) +
           ") r " + std::to_string(op.radius);
}

// Builds a case's whole list of strokes before anything is painted. One generator feeds all the
// draws, so adding or moving one changes the strokes after it in that case.
struct Strokes {
    std::mt19937 random;
    std::vector<Op> ops;

    // Both ends are included, so X(0) can return kWidth, one past the last column.
    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(random); }
    Rgba AnyColor() { return kPalette[Between(0, kPalette.size() - 1)]; }
    // Points up to a margin off every side of the board.
    int X(int margin) { return Between(-margin, kWidth + margin); }
    int Y(int margin) { return Between(-margin, kHeight + margin); }

    void Stroke(int minRadius, int maxRadius, int margin, int maxLength) {
        const int r = Between(minRadius, maxRadius);
        // Declarators run in order, which keeps x drawn before y; as arguments of one call their
        // order would be open, and a seed would no longer fix the strokes.
        const int x0 = X(margin), y0 = Y(margin);
        // The end is measured from the start, so it can lie further off the board than the margin.
        const int x1 = x0 + Between(-maxLength, maxLength),
                  y1 = y0 + Between(-maxLength, maxLength);
        const auto kind = static_cast<Op::Kind>(Between(0, 3));
        ops.push_back({kind, x0, y0, x1, y1, r, AnyColor()});
    }
    void Fill(int x, int y) { ops.push_back({Op::Fill, x, y, x, y, 1, AnyColor()}); }
    void FillAnywhere() { Fill(Between(0, kWidth - 1), Between(0, kHeight - 1)); }
};

struct Case {
    const char* name;
    unsigned seed;
    std::function<void(Strokes&)> make;
};

const Case kCases[] = {
    {"thin brush and eraser strokes, some leaving the board", 1,
     [](Strokes& s) {
         for (int i = 0; i < 120; ++i) s.Stroke(1, 6, 30, 90);
     }},
    {"the default sizes: brush 24, eraser 240", 2,
     [](Strokes& s) {
         // The board's diagonal is 200, so an eraser of 240 centred on it covers all of it. The
         // margin of 300 puts many centres far enough out for the disc's edge to cross the board.
         for (int i = 0; i < 30; ++i) {
             s.Stroke(24, 24, 20, 60);
             s.Stroke(240, 240, 300, 8);
         }
     }},
    {"every size up to the largest, 999, on short lines", 3,
     [](Strokes& s) {
         for (int i = 0; i < 12; ++i) s.Stroke(1, 999, 1200, 3);
         s.Stroke(999, 999, 0, 0);
     }},
    {"lines wholly off the board", 4,
     [](Strokes& s) {
         // Each line misses the board by one pixel. This one ends at y = -5 with radius 4 and
         // reaches row -1; the next starts at x = 163 with radius 3 and reaches column 160; the
         // last, at y = 130 with radius 10, reaches row 120.
         s.ops.push_back({Op::Line, -40, -40, kWidth + 40, -5, 4, s.AnyColor()});
         s.ops.push_back({Op::EraseLine, kWidth + 3, 0, kWidth + 60, kHeight, 3, {}});
         s.ops.push_back(
             {Op::Line, -10, kHeight + 10, kWidth + 10, kHeight + 10, 10, s.AnyColor()});
     }},
    {"fills of holes, rings, boxes, stray pixels and the checkerboard", 5,
     [](Strokes& s) {
         s.Fill(30, 30);   // inside the framed box
         s.Fill(10, 10);   // its frame
         s.Fill(110, 70);  // the ring's hole
         s.Fill(128, 70);  // the ring
         s.Fill(75, 10);   // a lone checkerboard pixel
         s.Fill(0, 0);     // a stray pixel
         for (int i = 0; i < 5; ++i) {
             s.Stroke(8, 20, 0, 40);
             s.FillAnywhere();
         }
     }},
    {"the whole board in one fill", 6,
     [](Strokes& s) {
         s.ops.push_back({Op::Disc, kWidth / 2, kHeight / 2, 0, 0, 999, kPalette[2]});
         s.ops.push_back({Op::Fill, 5, 5, 5, 5, 1, kPalette[4]});
         s.ops.push_back({Op::Fill, kWidth - 1, kHeight - 1, 0, 0, 1, kPalette[1]});
     }},
    {"a fill where the last stroke ended, in its colour and in another", 7,
     [](Strokes& s) {
         for (int i = 0; i < 6; ++i) {
             s.Stroke(2, 15, 0, 50);
             // A copy, since the push_back calls below may move the vector's elements.
             const Op last = s.ops.back();
             const bool inside =
                 last.x1 >= 0 && last.y1 >= 0 && last.x1 < kWidth && last.y1 < kHeight;
             if (!inside)
                 continue;
             // After an erasing stroke this colour was never painted, so the fill is then an
             // ordinary one.
             s.ops.push_back({Op::Fill, last.x1, last.y1, 0, 0, 1, last.color});
             s.Fill(last.x1, last.y1);
         }
     }},
    {"fills on the outer edge and just inside it", 8,
     [](Strokes& s) {
         s.Fill(kWidth, 40);
         s.Fill(40, kHeight);
         s.Fill(kWidth, kHeight);
         s.Fill(kWidth - 1, kHeight - 1);
         s.Fill(0, kHeight - 1);
     }},
    {"a long mixed session", 9,
     [](Strokes& s) {
         for (int i = 0; i < 150; ++i) {
             if (s.Between(0, 3) == 0)
                 s.FillAnywhere();
             else
                 s.Stroke(1, 40, 40, 120);
         }
     }},
};

TEST(BoardPixels, PaintsTheSamePixelsAsThePlainLoops) {
    const std::vector<std::uint8_t> picture = StartingPicture();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Strokes strokes{std::mt19937(c.seed), {}};
        c.make(strokes);
        BoardPixels fast(kWidth, kHeight, picture);
        testing::LiteralBoard plain(kWidth, kHeight, picture);
        // Comparing after each stroke names the one that went wrong and keeps later strokes from
        // painting over a difference. A failed ASSERT ends the test, so the cases after it do not
        // run.
        for (std::size_t i = 0; i < strokes.ops.size(); ++i) {
            Apply(strokes.ops[i], fast, plain);
            const auto bytes = fast.Bytes();
            ASSERT_TRUE(std::equal(bytes.begin(), bytes.end(), plain.pixels.begin()))
                << "after stroke " << i << ": " << Describe(strokes.ops[i]);
        }
        // Clearing brings back the picture the board was built with, not a blank one.
        fast.Clear();
        plain.ClearBoard();
        EXPECT_TRUE(std::equal(fast.Bytes().begin(), fast.Bytes().end(), picture.begin()));
    }
}

TEST(BoardPixels, FillOnItsOwnColourOrALonePixelChangesNothing) {
    const std::vector<std::uint8_t> picture = StartingPicture();
    BoardPixels board(kWidth, kHeight, picture);
    // Row 30 opens the second band, so the index is 1 + 1 % 2 = 2, the colour already there.
    board.FloodFill(30, 30, kPalette[1 + (30 / 30) % 2]);  // the box's inside, in its colour
    board.FloodFill(75, 10, kPalette[0]);                  // a lone checkerboard pixel
    board.FloodFill(kWidth, 0, kPalette[0]);
    board.FloodFill(0, kHeight, kPalette[0]);
    EXPECT_TRUE(std::equal(board.Bytes().begin(), board.Bytes().end(), picture.begin()));
}

TEST(BoardPixels, ErasingRestoresTheStartingPicture) {
    const std::vector<std::uint8_t> picture = StartingPicture();
    BoardPixels board(kWidth, kHeight, picture);
    board.PaintLine(0, 0, kWidth, kHeight, 40, kPalette[2]);
    board.FloodFill(kWidth - 1, 0, kPalette[3]);
    // With radius 240 the eraser reaches past the board's diagonal of 200, so it takes back the
    // fill in the corner as well as the line.
    board.EraseLine(0, 0, kWidth, kHeight, 240);
    EXPECT_TRUE(std::equal(board.Bytes().begin(), board.Bytes().end(), picture.begin()));
}

}  // namespace
}  // namespace fairo
