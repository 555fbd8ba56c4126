// The board's own rules on one runtime: brush sizes, the colour's text form, strokes against
// the plain loops, and the fills that must change nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/PixelTexture.h"
#include "engine/ui/UiRect.h"
#include "scribble/ColorHex.h"
#include "scribble/ImageDrawingCanvas.h"
#include "support/LiteralBoard.h"
#include "support/TempDir.h"

namespace fairo {
namespace {

// Tests below use x = 200 and y = 150 as points on the outer edge, one past the last column and
// row.
constexpr int kWidth = 200;
constexpr int kHeight = 150;
constexpr Rgba kPaper{250, 248, 240, 255};

// Builds a scene by hand: a sheet that shows the paper picture and a canvas pointed at it.
// Texture, image and handle are all in place before the first frame runs, and the tests use the
// board only after that frame.
class DrawingCanvasTest : public ::testing::Test {
  protected:
    DrawingCanvasTest() : runtime({.dataDir = dir.Path(), .echoLog = false}) {
        engine::SceneObject& sheet = runtime.CurrentScene().CreateObject("DrawingBoard");
        sheet.AddComponent<engine::UiRect>();
        picture.assign(kWidth * kHeight * 4, 0);
        for (std::size_t i = 0; i < picture.size(); i += 4) {
            picture[i] = kPaper.r, picture[i + 1] = kPaper.g, picture[i + 2] = kPaper.b;
            picture[i + 3] = kPaper.a;
        }
        auto texture = std::make_shared<engine::PixelTexture>(kWidth, kHeight,
                                                              engine::PixelTexture::Filter::Point);
        texture->Load(picture);
        sheet.AddComponent<engine::Image>().pixels = texture;
        canvas = &runtime.CurrentScene().CreateObject("Board").AddComponent<ImageDrawingCanvas>();
        canvas->DrawingBoard = sheet.Handle();
        runtime.Step(1.0f / 60);
        // Without this the canvas ignores changes of tool, size and colour, as the eraser test
        // shows.
        canvas->IsInteractable = true;
    }

    // Looks at the board's own pixels, not at the texture on show.
    bool Unchanged() const {
        const auto bytes = canvas->Pixels()->Bytes();
        return std::equal(bytes.begin(), bytes.end(), picture.begin());
    }

    // Must stay ahead of runtime: members are built in this order, and the runtime takes its path.
    // They are destroyed in reverse, so the runtime is gone before the directory.
    testing::TempDir dir;
    engine::Runtime runtime;
    std::vector<std::uint8_t> picture;
    // Owned by the scene inside runtime, not by the test.
    ImageDrawingCanvas* canvas = nullptr;
};

TEST_F(DrawingCanvasTest, BrushSizesAreClampedToOneTo999AndTruncated) {
    struct Case {
        float size;
        int radius;
    };
    // NaN compares false with both limits and has no defined conversion to int, so it needs a rule
    // of its own: it gives 1.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The fraction is dropped, not rounded: 998.7 gives 998, and 0.5 would give 0 but is raised to
    // 1.
    for (const Case c : {Case{0, 1}, Case{-7, 1}, Case{0.5f, 1}, Case{1.9f, 1}, Case{24, 24},
                         Case{998.7f, 998}, Case{999, 999}, Case{5000, 999}, Case{nan, 1}}) {
        canvas->OnBrushSizeChanged(c.size);
        EXPECT_EQ(canvas->brushSize, c.radius) << c.size;
    }
}

TEST_F(DrawingCanvasTest, TheEraserIsTenTimesTheStartingBrushAndOtherToolsGoBackToIt) {
    canvas->OnToolChanged(DrawingTools::Eraser);
    // Ten times the starting size of 24.
    EXPECT_EQ(canvas->brushSize, 240);
    canvas->OnToolChanged(DrawingTools::FloodFill);
    EXPECT_EQ(canvas->brushSize, 24);
    // From here the three setters must do nothing, so the tool, size and colour checked below are
    // those from before.
    canvas->IsInteractable = false;
    canvas->OnToolChanged(DrawingTools::Eraser);
    canvas->SetBrushSize(3);
    canvas->SetPaintColor({1, 2, 3, 255});
    EXPECT_EQ(canvas->selectedTool, DrawingTools::FloodFill);
    EXPECT_EQ(canvas->brushSize, 24);
    EXPECT_EQ(canvas->paintColor, (Rgba{0, 0, 0, 255}));
}

TEST(ColorHexTest, ColoursTravelAsSixUpperCaseDigitsAndArriveOpaque) {
    // The alpha of 17 is not sent, and 0x0a keeps its leading zero.
    EXPECT_EQ(ColorHex({0xE5, 0x39, 0x0a, 17}), "E5390A");
    EXPECT_EQ(ParseColorHex("E5390A"), (Rgba{0xE5, 0x39, 0x0A, 255}));
    EXPECT_EQ(ParseColorHex("e5390a"), (Rgba{0xE5, 0x39, 0x0A, 255}));
    // Wrong lengths and characters that are not hex digits give opaque black. A plus sign or a
    // leading space is accepted by common number parsers, so those two need refusing even at six
    // characters.
    for (const char* bad : {"", "E5390", "E5390A00", "#E5390", "G5390A", "+5390A", " 5390A"})
        EXPECT_EQ(ParseColorHex(bad), (Rgba{0, 0, 0, 255})) << bad;
}

TEST_F(DrawingCanvasTest, StrokesOfEveryToolMatchThePlainLoopsStepByStep) {
    testing::LiteralBoard plain(kWidth, kHeight, picture);
    const Rgba red{220, 30, 30, 255};
    const std::uint8_t redBytes[4] = {220, 30, 30, 255};
    // A brush stroke, frame by frame as the pointer sends it: one disc, then lines.
    canvas->paintColor = red;
    canvas->OnBrushSizeChanged(7);
    // Fractions are cut off before painting, so (60.9, 41) counts as (60, 41). The last point is
    // past the last column and row, so the stroke runs off the board.
    const std::vector<engine::Vec2> points = {{20.5f, 30.2f}, {60.9f, 41}, {120, 20}, {200, 150}};
    // The third argument is the previous point. Here it is far away, as if left by an earlier
    // stroke, and the first frame must still paint one disc and no line from there.
    canvas->DrawingUpdate(points[0], DrawingTools::Brush, {180, 140});
    canvas->SetOldPixelUV(points[0]);
    canvas->AfterUpdate();
    plain.DrawDot(20, 30, 7, redBytes);
    for (std::size_t i = 1; i < points.size(); ++i) {
        canvas->DrawingUpdate(points[i], DrawingTools::Brush, points[i - 1]);
        canvas->AfterUpdate();
        plain.PlotLine(static_cast<int>(points[i - 1].x), static_cast<int>(points[i - 1].y),
                       static_cast<int>(points[i].x), static_cast<int>(points[i].y), 7, redBytes);
    }
    // The eraser over part of it.
    canvas->OnBrushSizeChanged(12);
    canvas->DrawingUpdate({50, 35}, DrawingTools::Eraser, {200, 150});
    canvas->SetOldPixelUV({50, 35});
    canvas->AfterUpdate();
    canvas->DrawingUpdate({90, 30}, DrawingTools::Eraser, {50, 35});
    canvas->AfterUpdate();
    // One line stands for both eraser frames: it starts at the first disc's centre, and erasing a
    // pixel twice leaves the same as once.
    plain.EraseWithImageLine(50, 35, 90, 30, 12);
    // A fill of the paper in blue.
    const std::uint8_t blue[4] = {20, 60, 200, 255};
    canvas->paintColor = {20, 60, 200, 255};
    // The previous point differs from the new one, without which the fill would do nothing.
    canvas->DrawingUpdate({150, 100}, DrawingTools::FloodFill, {90, 30});
    canvas->AfterUpdate();
    plain.CallFloodFill(150, 100, blue);
    const auto bytes = canvas->Pixels()->Bytes();
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), plain.pixels.begin()));
    // The texture is compared as well as the pixels, since painted bytes must also reach what is
    // shown.
    const auto shown = canvas->Texture()->Bytes();
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), plain.pixels.begin()));
}

TEST_F(DrawingCanvasTest, FillsThatChangeNothing) {
    // Where the last stroke ended, even in another colour; in the paint colour; on the edge.
    canvas->paintColor = {10, 10, 10, 255};
    // Each call has one reason to do nothing. Here the point equals the previous one; the later
    // calls pass a different previous point, so that this rule cannot hide theirs.
    canvas->DrawingUpdate({40, 40}, DrawingTools::FloodFill, {40, 40});
    canvas->paintColor = kPaper;
    canvas->DrawingUpdate({70, 40}, DrawingTools::FloodFill, {40, 40});
    canvas->paintColor = {10, 10, 10, 255};
    // Column 200 is one past the last, 199; the next call does the same with row 150.
    canvas->DrawingUpdate({kWidth, 40}, DrawingTools::FloodFill, {70, 40});
    canvas->DrawingUpdate({40, kHeight}, DrawingTools::FloodFill, {kWidth, 40});
    canvas->AfterUpdate();
    EXPECT_TRUE(Unchanged());
}

TEST_F(DrawingCanvasTest, ClearAndTurnResetRestoreTheStartingPicture) {
    canvas->OnBrushSizeChanged(50);
    canvas->paintColor = {0, 200, 0, 255};
    canvas->DrawingUpdate({100, 75}, DrawingTools::Brush, {100, 75});
    canvas->AfterUpdate();
    // Makes sure the reset below has something to undo.
    ASSERT_FALSE(Unchanged());
    canvas->ResetAll();
    EXPECT_TRUE(Unchanged());
    EXPECT_EQ(canvas->brushSize, 24);
    EXPECT_EQ(canvas->selectedTool, DrawingTools::Brush);
    EXPECT_EQ(canvas->paintColor, (Rgba{0, 0, 0, 255}));
    // A board that is not the drawer's keeps its picture at a reset.
    canvas->DrawingUpdate({100, 75}, DrawingTools::Brush, {100, 75});
    // With the flag off, the same ResetAll must leave the stroke on the board.
    canvas->IsInteractable = false;
    canvas->ResetAll();
    EXPECT_FALSE(Unchanged());
}

}  // namespace
}  // namespace fairo
