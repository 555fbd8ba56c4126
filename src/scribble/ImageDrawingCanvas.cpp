/*
 * Turns pointer input or received calls into edits of one pixel buffer, which is then loaded into
 * the texture on show. In each frame the pointer is held on the board, DrawingUpdate stamps a disc
 * or fills, and AfterUpdate joins the previous point to the new one and loads the texture. Both
 * read the shared tool, size and colour, so a receiver must apply changes in the order they were
 * made. Painting does nothing until OnStart has built the buffer.
 */
#include "scribble/ImageDrawingCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "scribble/DrawingCursor.h"
#include "scribble/RemoteBoard.h"

namespace fairo {

namespace {

// Points are truncated toward zero wherever a pixel is needed.
int Pixel(float coordinate) {
    return static_cast<int>(coordinate);
}

}  // namespace

void ImageDrawingCanvas::OnStart() {
    Intialize();
}

void ImageDrawingCanvas::Intialize() {
    // Clamped before it is saved, so later resets and tool changes start from a size in range.
    OnBrushSizeChanged(static_cast<float>(brushSize));
    originalBrushSize = brushSize;
    engine::SceneObject* board = DrawingBoard.Get();
    engine::Image* image = board ? board->GetComponent<engine::Image>() : nullptr;
    if (!image || !image->pixels) {
        GetRuntime().GetLog().Error("The drawing board has no picture to draw on");
        return;
    }
    // ReadImagePixels: the picture's pixels become the board and its starting picture.
    const engine::PixelTexture& picture = *image->pixels;
    texWidth = picture.Width();
    texHeight = picture.Height();
    pixels_.emplace(texWidth, texHeight, picture.Bytes());
    drawingTexture_ = std::make_shared<engine::PixelTexture>(texWidth, texHeight, filterMode);
    drawingTexture_->Load(pixels_->Bytes());
    // Comes last: `picture` refers to what the image held until now, and this assignment may free
    // it.
    image->pixels = drawingTexture_;
}

void ImageDrawingCanvas::OnUpdate() {
    MousePaint();
}

void ImageDrawingCanvas::MousePaint() {
    if (selectedTool == DrawingTools::None || !IsInteractable || !pixels_)
        return;
    const engine::Input& input = GetRuntime().GetInput();
    RemoteBoard* relay = remoteBoard.Get();
    if (input.PointerHeld()) {
        const auto hit = ImageRaycast(input.PointerPosition());
        // Off the board pixelUV keeps the last hit, so a held pointer that returns is joined to
        // that point.
        if (!hit)
            return;
        // On a new press this is still the last stroke's end; the press step below corrects
        // pixelUVOld before AfterUpdate draws a line from it.
        const engine::Vec2 previous = pixelUV;
        pixelUV = *hit;
        isDrawing = true;
        DrawingUpdate(pixelUV, selectedTool, previous);
        if (relay)
            relay->DrawingUpdate(pixelUV, selectedTool, previous);
    }
    // A stroke starts where it is touched, not where the last one ended.
    if (input.PointerDown() && ImageRaycast(input.PointerPosition())) {
        if (relay)
            relay->OldpixelUv(pixelUV);
        pixelUVOld = pixelUV;
    }
    if (input.PointerUp())
        isDrawing = false;
    if (textureNeedsUpdate) {
        AfterUpdate();
        if (relay)
            relay->AfterUpdate();
    }
}

std::optional<engine::Vec2> ImageDrawingCanvas::ImageRaycast(engine::Vec2 screen) const {
    const engine::SceneObject* board = DrawingBoard.Get();
    if (!board || texWidth == 0)
        return std::nullopt;
    const engine::Rect rect = engine::ScreenRectOf(*board);
    if (rect.width <= 0 || rect.height <= 0)
        return std::nullopt;
    // Local coordinates about the rectangle's centre, its pivot.
    const float localX = screen.x - (rect.x + rect.width / 2);
    const float localY = screen.y - (rect.y + rect.height / 2);
    // With a rectangle from x = 100, 200 wide, and a 400-pixel texture, screen x 150 is -50 from
    // the centre, so (-0.25 + 0.5) * 400 gives pixel 100.
    const engine::Vec2 pixel{(localX / rect.width + 0.5f) * static_cast<float>(texWidth),
                             (localY / rect.height + 0.5f) * static_cast<float>(texHeight)};
    if (!OnBoard(pixel))
        return std::nullopt;
    return pixel;
}

// A NaN coordinate fails these comparisons and so counts as off the board.
bool ImageDrawingCanvas::OnBoard(engine::Vec2 pixel) const {
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x <= static_cast<float>(texWidth) &&
           pixel.y <= static_cast<float>(texHeight);
}

// Stores the tool with the points because AfterUpdate, a separate call, picks its line by
// selectedTool.
void ImageDrawingCanvas::DrawingUpdate(engine::Vec2 pixel, DrawingTools tool,
                                       engine::Vec2 previous) {
    selectedTool = tool;
    isDrawing = true;
    pixelUV = pixel;
    pixelUVOld = previous;
    if (!pixels_)
        return;
    switch (tool) {
        case DrawingTools::Eraser:
            pixels_->EraseDisc(Pixel(pixel.x), Pixel(pixel.y), brushSize);
            break;
        case DrawingTools::FloodFill: {
            const float dx = pixel.x - previous.x, dy = pixel.y - previous.y;
            // Keeps a pointer held still from refilling every frame: the limit is a move of
            // 0.00001 pixel, and returning here also skips the texture load.
            if (dx * dx + dy * dy < 1e-10f)
                return;
            pixels_->FloodFill(Pixel(pixel.x), Pixel(pixel.y), paintColor);
            break;
        }
        case DrawingTools::Brush:
            pixels_->PaintDisc(Pixel(pixel.x), Pixel(pixel.y), brushSize, paintColor);
            break;
        case DrawingTools::None:
            return;
    }
    textureNeedsUpdate = true;
}

void ImageDrawingCanvas::AfterUpdate() {
    if (!pixels_)
        return;
    const int x0 = Pixel(pixelUVOld.x), y0 = Pixel(pixelUVOld.y);
    const int x1 = Pixel(pixelUV.x), y1 = Pixel(pixelUV.y);
    // Discs are stamped once a frame, so a fast pointer leaves gaps that this line closes; a fill
    // has nothing to join.
    if (selectedTool == DrawingTools::Eraser)
        pixels_->EraseLine(x0, y0, x1, y1, brushSize);
    else if (selectedTool != DrawingTools::FloodFill)
        pixels_->PaintLine(x0, y0, x1, y1, brushSize, paintColor);
    UpdateTexture();
    pixelUVOld = pixelUV;
}

// Callers check pixels_ first, which is enough because Intialize creates the buffer and the
// texture together.
void ImageDrawingCanvas::UpdateTexture() {
    textureNeedsUpdate = false;
    drawingTexture_->Load(pixels_->Bytes());
}

void ImageDrawingCanvas::OnBrushSizeChanged(float size) {
    // NaN fails both comparisons and ends at the smallest size.
    const float clamped =
        size >= kMinBrushSize ? std::min(size, float{kMaxBrushSize}) : float{kMinBrushSize};
    // Clamping precedes the conversion because a float outside int's range has no defined result:
    // 1500 gives 999, 24.9 gives 24.
    brushSize = static_cast<int>(clamped);
}

void ImageDrawingCanvas::SetBrushSize(float size) {
    if (!IsInteractable)
        return;
    OnBrushSizeChanged(size);
    if (RemoteBoard* relay = remoteBoard.Get())
        relay->SetBrushSize(size);
}

void ImageDrawingCanvas::SetPaintColor(Rgba color) {
    if (!IsInteractable)
        return;
    paintColor = color;
    if (RemoteBoard* relay = remoteBoard.Get())
        relay->SetPaintColor(color);
}

void ImageDrawingCanvas::OnToolChanged(DrawingTools tool) {
    if (!IsInteractable)
        return;
    selectedTool = tool;
    // Replaces any size picked by hand: from 24, the eraser gets 240 and other tools 24.
    // SetBrushSize also relays it, which matters because receivers ignore the tool message.
    SetBrushSize(static_cast<float>(tool == DrawingTools::Eraser ? kEraserScale * originalBrushSize
                                                                 : originalBrushSize));
    if (RemoteBoard* relay = remoteBoard.Get())
        relay->OnToolChanged(tool);
    if (DrawingCursor* cursor = Cursor.Get())
        cursor->ChangeCursor(tool);
}

void ImageDrawingCanvas::OnClearBoard() {
    if (!IsInteractable)
        return;
    ClearBoard();
    if (RemoteBoard* relay = remoteBoard.Get())
        relay->ForceClear();
}

// Received clears come straight here, since a watching board is not interactable, and nothing is
// relayed back.
void ImageDrawingCanvas::ClearBoard() {
    if (!pixels_)
        return;
    pixels_->Clear();
    UpdateTexture();
}

void ImageDrawingCanvas::ResetAll() {
    selectedTool = DrawingTools::Brush;
    paintColor = {0, 0, 0, 255};
    OnClearBoard();
    // Not SetBrushSize, which would do nothing on a board that is not interactable; each client
    // resets its own board.
    OnBrushSizeChanged(static_cast<float>(originalBrushSize));
}

}  // namespace fairo
