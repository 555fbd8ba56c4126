// The drawing board: a pixel buffer painted with a disc brush, an eraser that restores the
// starting picture, or a flood fill, shown through a texture in the board's image. On the
// drawer's client the pointer paints and every change is relayed; every other client repeats
// the changes it receives, step by step, so that all boards hold the same pixels.
//
// The texture is loaded at most once a frame on the drawer's client, and once per received
// "AfterUpdateRPC" or clear elsewhere.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/ui/PixelTexture.h"
#include "scribble/BoardPixels.h"
#include "scribble/DrawingTools.h"

namespace fairo {

class DrawingCursor;
class RemoteBoard;

class ImageDrawingCanvas : public engine::Component {
  public:
    static constexpr int kMinBrushSize = 1;
    static constexpr int kMaxBrushSize = 999;
    static constexpr int kEraserScale = 10;

    // Holds the board's image, whose in-memory picture is the starting picture, and its
    // rectangle on screen.
    engine::Weak<engine::SceneObject> DrawingBoard;
    engine::Weak<DrawingCursor> Cursor;
    engine::Weak<RemoteBoard> remoteBoard;
    engine::PixelTexture::Filter filterMode = engine::PixelTexture::Filter::Point;
    int brushSize = 24;  // radius in pixels

    int originalBrushSize = 24;
    int texWidth = 0;
    int texHeight = 0;
    engine::Vec2 pixelUV;
    engine::Vec2 pixelUVOld;
    Rgba paintColor{0, 0, 0, 255};
    DrawingTools selectedTool = DrawingTools::None;
    bool IsInteractable = false;
    bool isDrawing = false;
    bool textureNeedsUpdate = false;

    // Local controls: each acts only while the board is interactable, and is relayed.
    void OnToolChanged(DrawingTools tool);
    void SetPaintColor(Rgba color);
    void SetBrushSize(float size);
    void OnClearBoard();

    // Steps of a stroke, local or received.
    void DrawingUpdate(engine::Vec2 pixel, DrawingTools tool, engine::Vec2 previous);
    void SetOldPixelUV(engine::Vec2 pixel) { pixelUVOld = pixel; }
    void AfterUpdate();
    // Clamped to 1..999 and truncated.
    void OnBrushSizeChanged(float size);
    void ClearBoard();
    // A turn starts: the brush in black at the starting size, and a clear if interactable.
    void ResetAll();

    // Whether a point received from another client lies on the board, as every hit does.
    bool OnBoard(engine::Vec2 pixel) const;
    // The point of the board under a screen position, if any.
    std::optional<engine::Vec2> ImageRaycast(engine::Vec2 screen) const;

    const BoardPixels* Pixels() const { return pixels_ ? &*pixels_ : nullptr; }
    const engine::PixelTexture* Texture() const { return drawingTexture_.get(); }

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    void Intialize();
    void MousePaint();
    void UpdateTexture();

    std::optional<BoardPixels> pixels_;
    std::shared_ptr<engine::PixelTexture> drawingTexture_;
};

}  // namespace fairo
