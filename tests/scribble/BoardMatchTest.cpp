// The drawing board across a match: three and four apps in one room of the real fairo-server.
// The drawer paints with the pointer and the board's controls, and every other board must end
// byte for byte as the drawer's, which must equal the plain loops' replay of the same strokes.
#include <gtest/gtest.h>

#include <vector>

#include "MatchFixture.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiRect.h"
#include "scribble/ImageDrawingCanvas.h"
#include "support/LiteralBoard.h"

namespace fairo {
namespace {

using engine::Vec2;
using testing::MatchApp;

ImageDrawingCanvas& Canvas(const MatchApp& app) {
    ImageDrawingCanvas* canvas = app.Match()->drawingCanvas.Get();
    EXPECT_NE(canvas, nullptr);
    return *canvas;
}

bool SameBoard(const MatchApp& a, const MatchApp& b) {
    const auto x = Canvas(a).Pixels()->Bytes();
    const auto y = Canvas(b).Pixels()->Bytes();
    return std::equal(x.begin(), x.end(), y.begin(), y.end());
}

class BoardMatchTest : public testing::MatchFixture {
  protected:
    // Presses the board at the first point, drags through the others a frame each and lets
    // go; points are fractions of the board's rectangle. Replays the same frames on `plain`.
    void Stroke(MatchApp& drawer, const std::vector<Vec2>& points) {
        const engine::Rect rect =
            engine::ScreenRectOf(*drawer.runtime->CurrentScene().Find("DrawingBoard"));
        ImageDrawingCanvas& canvas = Canvas(drawer);
        engine::Input& input = drawer.runtime->GetInput();
        Vec2 previous = canvas.pixelUV;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vec2 screen{rect.x + points[i].x * rect.width,
                              rect.y + points[i].y * rect.height};
            const auto pixel = canvas.ImageRaycast(screen);
            ASSERT_TRUE(pixel);
            if (i == 0)
                input.PressPointer(screen);
            else
                input.MovePointer(screen);
            RunAll(testing::kMatchFrame);
            Replay(canvas, i == 0 ? *pixel : previous, *pixel, previous);
            previous = *pixel;
        }
        input.ReleasePointer(previous);
        RunAll(testing::kMatchFrame);
    }

    // One frame of a stroke from `from` to `to`; `last` is the previous frame's point, which a
    // fill must differ from.
    void Replay(const ImageDrawingCanvas& canvas, Vec2 from, Vec2 to, Vec2 last) {
        const Rgba c = canvas.paintColor;
        const std::uint8_t color[4] = {c.r, c.g, c.b, c.a};
        const int x0 = static_cast<int>(from.x), y0 = static_cast<int>(from.y);
        const int x1 = static_cast<int>(to.x), y1 = static_cast<int>(to.y);
        switch (canvas.selectedTool) {
            case DrawingTools::Brush:
                plain->PlotLine(x0, y0, x1, y1, canvas.brushSize, color);
                break;
            case DrawingTools::Eraser:
                plain->EraseWithImageLine(x0, y0, x1, y1, canvas.brushSize);
                break;
            case DrawingTools::FloodFill:
                if ((to.x - last.x) * (to.x - last.x) + (to.y - last.y) * (to.y - last.y) >= 1e-10f)
                    plain->CallFloodFill(x1, y1, color);
                break;
            case DrawingTools::None:
                break;
        }
    }

    void StartPlain(const MatchApp& drawer) {
        const BoardPixels& board = *Canvas(drawer).Pixels();
        plain.emplace(board.Width(), board.Height(), board.Bytes());
    }

    bool MatchesPlain(const MatchApp& app) {
        const auto bytes = Canvas(app).Pixels()->Bytes();
        return std::equal(bytes.begin(), bytes.end(), plain->pixels.begin(), plain->pixels.end());
    }

    std::optional<testing::LiteralBoard> plain;
};

TEST_F(BoardMatchTest, EveryGuessersBoardEndsByteForByteAsTheDrawers) {
    JoinAll({1, 2, 3});
    MatchApp& a = App(0);
    MatchApp& b = App(1);
    MatchApp& c = App(2);
    ChooseFirstWord(a, {&b, &c});
    ASSERT_TRUE(Canvas(a).IsInteractable);
    EXPECT_FALSE(Canvas(b).IsInteractable);
    StartPlain(a);

    Stroke(a, {{0.1f, 0.1f}, {0.3f, 0.2f}, {0.5f, 0.5f}, {0.52f, 0.9f}});
    ASSERT_TRUE(a.Click("ClearBoard"));
    plain->ClearBoard();
    // Black, then red a long way from where the black ended: a single disc starts it.
    Stroke(a, {{0.2f, 0.8f}, {0.25f, 0.7f}, {0.4f, 0.75f}});
    ASSERT_TRUE(a.Click("Color.E53935"));
    Stroke(a, {{0.9f, 0.2f}, {0.7f, 0.3f}, {0.72f, 0.6f}});
    Stroke(a, {{0.85f, 0.85f}});
    ASSERT_TRUE(a.Click("Tool.Eraser"));
    EXPECT_EQ(Canvas(a).brushSize, 240);
    Stroke(a, {{0.3f, 0.72f}, {0.35f, 0.74f}});
    ASSERT_TRUE(a.Click("Tool.FloodFill"));
    ASSERT_TRUE(a.Click("Color.1E88E5"));
    Stroke(a, {{0.6f, 0.1f}});
    // Again where the last one ended: nothing, even in another colour.
    ASSERT_TRUE(a.Click("Color.43A047"));
    Stroke(a, {{0.6f, 0.1f}});

    EXPECT_TRUE(MatchesPlain(a));
    ASSERT_TRUE(PumpAll([&] { return SameBoard(a, b) && SameBoard(a, c); }))
        << "the guessers' boards did not come to the drawer's";
    // A guesser loads its texture once per stroke frame and clear of the drawer's, no more.
    RunAll(1);
    for (const MatchApp* guesser : {&b, &c}) {
        EXPECT_EQ(Canvas(*guesser).Texture()->Loads(), Canvas(a).Texture()->Loads());
        const auto shown = Canvas(*guesser).Texture()->Bytes();
        EXPECT_TRUE(std::equal(shown.begin(), shown.end(), plain->pixels.begin()));
    }
    EXPECT_EQ(Canvas(b).paintColor, (Rgba{0x43, 0xA0, 0x47, 255}));
}

TEST_F(BoardMatchTest, ADrawerWhoLeftLeavesTheDrawingOnEveryBoard) {
    JoinAll({1, 2, 3, 4});
    MatchApp& a = App(0);
    MatchApp& b = App(1);
    ChooseFirstWord(a, {});
    StartPlain(a);
    Stroke(a, {{0.2f, 0.2f}, {0.8f, 0.7f}});
    ASSERT_TRUE(
        PumpAll([&] { return SameBoard(a, b) && SameBoard(a, App(2)) && SameBoard(a, App(3)); }));

    ASSERT_TRUE(a.Click("OpenQuitScreen"));
    ASSERT_TRUE(PumpAll([&] { return a.Shown("quitPanel"); }));
    ASSERT_TRUE(a.Click("QuitYes"));
    ASSERT_TRUE(PumpAll([&] {
        return App(2).SaidInChat("Second Visitor is choosing a word") &&
               App(3).SaidInChat("Second Visitor is choosing a word");
    }));
    RunAll(1);
    for (MatchApp* app : {&b, &App(2), &App(3)}) EXPECT_TRUE(MatchesPlain(*app));
}

}  // namespace
}  // namespace fairo
