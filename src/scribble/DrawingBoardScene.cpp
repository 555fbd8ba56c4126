/*
 * Builds the drawing board inside a given area: the paper sheet, the tool bar below it and the
 * components behind them. BuildDrawingBoard puts the canvas and the relay on the area itself,
 * links them with the sheet and the match through handles and weak references, and then adds the
 * controls. Colour and tool buttons act through a component of their own, while the size slider
 * and the clear button are bound to the canvas directly. The canvas therefore has to exist before
 * ToolButtons runs, which also reads its brush size.
 */
#include "scribble/DrawingBoardScene.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/PixelTexture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WidgetBuilders.h"
#include "scribble/ColorHex.h"
#include "scribble/ColorTool.h"
#include "scribble/DrawingCursor.h"
#include "scribble/DrawingTool.h"
#include "scribble/ImageDrawingCanvas.h"
#include "scribble/MultiplayerManager.h"
#include "scribble/RemoteBoard.h"

namespace fairo {

namespace {

using engine::Color;
using engine::SceneObject;
using namespace engine::widgets;

// The size of the sheet's bitmap in pixels, which is separate from its size on screen; at 4 bytes
// a pixel it takes 3,145,728 bytes.
constexpr int kSheetWidth = 1024;
constexpr int kSheetHeight = 768;
// Holds two rows of controls: the tools, 32 high and centred at 22, cover 6 to 38, and the
// colours, 30 high and centred at 62, cover 47 to 77.
constexpr float kToolBarHeight = 84;  // reference pixels below the sheet

// The order is the order of the swatches from left to right, and each colour also gives its button
// its name.
const std::array<Rgba, 12> kPaints = {{{0x1B, 0x1B, 0x1F, 255},
                                       {0xFF, 0xFF, 0xFF, 255},
                                       {0x8A, 0x8D, 0x93, 255},
                                       {0xE5, 0x39, 0x35, 255},
                                       {0xFB, 0x8C, 0x00, 255},
                                       {0xFD, 0xD8, 0x35, 255},
                                       {0x43, 0xA0, 0x47, 255},
                                       {0x00, 0x89, 0x7B, 255},
                                       {0x1E, 0x88, 0xE5, 255},
                                       {0x8E, 0x24, 0xAA, 255},
                                       {0xEC, 0x40, 0x7A, 255},
                                       {0x6D, 0x4C, 0x41, 255}}};

const Color kToolFill = Color::Rgb(236, 240, 243);
const Color kToolInk = Color::Rgb(40, 52, 64);

// Dotted drawing paper in a thin frame: the dots are two pixels square, so that they survive
// the sheet's scaling on screen, and a fill of the sheet flows around them.
std::vector<std::uint8_t> Paper() {
    constexpr Rgba paper{252, 250, 243, 255};
    constexpr Rgba dot{205, 212, 222, 255};
    constexpr Rgba frame{176, 166, 146, 255};
    constexpr int border = 4;
    constexpr int spacing = 32;
    std::vector<std::uint8_t> bytes(kSheetWidth * kSheetHeight * 4);
    for (int y = 0; y < kSheetHeight; ++y)
        for (int x = 0; x < kSheetWidth; ++x) {
            const bool edge =
                x < border || y < border || x >= kSheetWidth - border || y >= kSheetHeight - border;
            // % and / are taken from left to right, so this holds where the remainder by 32 is 16
            // or 17 in both directions: a dot of two by two pixels in each 32-pixel cell. The
            // first covers 16 and 17, well clear of the 4-pixel frame.
            const bool onDot = x % spacing / 2 == spacing / 4 && y % spacing / 2 == spacing / 4;
            const Rgba c = edge ? frame : onDot ? dot : paper;
            std::uint8_t* p = &bytes[(y * kSheetWidth + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return bytes;
}

SceneObject& Sheet(engine::Scene& scene, SceneObject& area) {
    SceneObject& sheet = Fill(scene, "DrawingBoard", &area, 6);
    // Raises the sheet's bottom edge so that the strip below it stays free for the tool bar.
    sheet.GetComponent<engine::UiRect>()->offsetMin.y = kToolBarHeight;
    auto picture = std::make_shared<engine::PixelTexture>(kSheetWidth, kSheetHeight,
                                                          engine::PixelTexture::Filter::Bilinear);
    // Loaded before the move below, which leaves this pointer empty.
    picture->Load(Paper());
    sheet.AddComponent<engine::Image>().pixels = std::move(picture);
    return sheet;
}

// Hangs from the tool bar's bottom left: `column` steps of `step` to the right.
Place ToolPlace(std::string name, SceneObject& area, float step, int column, float y,
                engine::Vec2 size) {
    // Half the width is added so that the first button's left edge is at 14 whatever its size. A
    // swatch 34 wide in column 2 with a step of 41 is centred at 14 + 17 + 82 = 113.
    return {.name = std::move(name),
            .parent = &area,
            .anchor = {0, 0},
            .size = size,
            .offset = {14 + size.x / 2 + step * static_cast<float>(column), y}};
}

void ColorButtons(engine::Scene& scene, SceneObject& area) {
    for (std::size_t i = 0; i < kPaints.size(); ++i) {
        // Twelve swatches at a step of 41 leave 7 between neighbours; the last is centred at 482
        // and ends at 499.
        SceneObject& swatch = Widget(scene, ToolPlace("Color." + ColorHex(kPaints[i]), area, 41,
                                                      static_cast<int>(i), 62, {34, 30}));
        // Added before MakeButton because the click is bound to this component. The white fill is
        // provisional: when the tool starts, it puts its own colour on the image.
        auto& tool = swatch.AddComponent<ColorTool>();
        tool.color = kPaints[i];
        MakeButton(scene, swatch, {.fill = Color::White(), .cornerRadius = 8},
                   On(tool, &ColorTool::OnClickColor));
    }
}

void ToolButtons(engine::Scene& scene, SceneObject& area, ImageDrawingCanvas& canvas) {
    struct Entry {
        const char* name;
        const char* caption;
        DrawingTools tool;
    };
    const Entry entries[] = {{"Tool.Brush", "Brush", DrawingTools::Brush},
                             {"Tool.Eraser", "Eraser", DrawingTools::Eraser},
                             {"Tool.FloodFill", "Fill", DrawingTools::FloodFill}};
    int column = 0;
    // Buttons 76 wide at a step of 82 start at 14, 96 and 178, and the last ends at 254.
    for (const Entry& entry : entries) {
        SceneObject& button =
            Widget(scene, ToolPlace(entry.name, area, 82, column++, 22, {76, 32}));
        auto& tool = button.AddComponent<DrawingTool>();
        tool.thisTool = entry.tool;
        MakeButton(scene, button,
                   {.caption = entry.caption,
                    .fill = kToolFill,
                    .ink = kToolInk,
                    .fontSize = 18,
                    .cornerRadius = 8},
                   On(tool, &DrawingTool::OnToolSelected));
    }

    // 14 + 82 * 3 = 260 is where a fourth button would start, so the icon covers 260 to 292.
    // Another tool means changing the 3 here and in the slider's offset.
    SceneObject& cursor = Widget(scene, {.name = "ToolCursor",
                                         .parent = &area,
                                         .anchor = {0, 0},
                                         .size = {32, 32},
                                         .offset = {14 + 82 * 3 + 16, 22}});
    auto& icon = cursor.AddComponent<engine::Image>();
    icon.raycastTarget = false;
    auto& cursorTool = cursor.AddComponent<DrawingCursor>();
    cursorTool.CursorImage = engine::WeakRef(icon);
    cursorTool.NoneCursor = "";
    cursorTool.PenCursor = "Scribble/cursor-pen";
    cursorTool.EraserCursor = "Scribble/cursor-eraser";
    cursorTool.FillCursor = "Scribble/cursor-fill";
    // The image and the picture names are assigned first, so the cursor is fully set up when the
    // brush is chosen as the tool it shows at the start.
    cursorTool.ChangeCursor(DrawingTools::Brush);
    canvas.Cursor = engine::WeakRef(cursorTool);

    // Centred at 364 and 120 wide, it covers 304 to 424, which leaves 12 after the cursor icon.
    SceneObject& size = Widget(scene, {.name = "BrushSize",
                                       .parent = &area,
                                       .anchor = {0, 0},
                                       .size = {120, 32},
                                       .offset = {14 + 82 * 3 + 44 + 60, 22}});
    auto& slider = size.AddComponent<engine::Slider>();
    slider.minValue = 1;
    slider.maxValue = 60;
    slider.wholeNumbers = true;
    // Set after the range, so the start value meets the final limits, and before the listener is
    // added, so showing the canvas's size does not call SetBrushSize.
    slider.SetValue(static_cast<float>(canvas.brushSize));
    // The slider keeps this callback, so it holds the canvas weakly: a change after the canvas is
    // gone does nothing instead of using a dangling reference.
    slider.AddListener([weak = engine::WeakRef(canvas)](float value) {
        if (ImageDrawingCanvas* board = weak.Get())
            board->SetBrushSize(value);
    });

    // Anchored at the right, unlike the other controls: the offset is the margin of 14 plus half
    // the width of 76, so the button keeps its distance from the right edge when the area's width
    // changes.
    MakeButton(
        scene,
        {.name = "ClearBoard",
         .parent = &area,
         .anchor = {1, 0},
         .size = {76, 32},
         .offset = {-14 - 38, 22}},
        {.caption = "Clear", .fill = Color::Rgb(200, 60, 50), .fontSize = 18, .cornerRadius = 8},
        On(canvas, &ImageDrawingCanvas::OnClearBoard));
}

}  // namespace

void BuildDrawingBoard(engine::Scene& scene, SceneObject& area, MultiplayerManager& match) {
    SceneObject& sheet = Sheet(scene, area);
    // Placed on the area and not on the sheet because the colour buttons are children of the area
    // and look for their board among their parents.
    auto& canvas = area.AddComponent<ImageDrawingCanvas>();
    canvas.DrawingBoard = sheet.Handle();
    auto& relay = area.AddComponent<RemoteBoard>();
    relay.multiplayer = engine::WeakRef(match);
    canvas.remoteBoard = engine::WeakRef(relay);
    ColorButtons(scene, area);
    ToolButtons(scene, area, canvas);
    // The match gets its reference last, once the canvas has its sheet, relay, cursor and
    // controls.
    match.drawingCanvas = engine::WeakRef(canvas);
}

}  // namespace fairo
