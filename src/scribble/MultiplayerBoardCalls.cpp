// The match controller's side of the drawing board: the drawer's changes go out to the other
// clients, and those received are applied to the local board whatever its state.
#include "engine/core/Runtime.h"
#include "scribble/ColorHex.h"
#include "scribble/ImageDrawingCanvas.h"
#include "scribble/MultiplayerManager.h"
#include "scribble/RoomView.h"

namespace fairo {

using engine::RoomCallTarget;
using engine::Vec2;

namespace {

DrawingTools ReceivedTool(int tool) {
    return tool >= 0 && tool <= static_cast<int>(DrawingTools::FloodFill)
               ? static_cast<DrawingTools>(tool)
               : DrawingTools::None;
}

}  // namespace

void MultiplayerManager::DrawingUpdate(Vec2 pixel, int tool, Vec2 previous) {
    if (RoomView* network = view.Get())
        network->Call("DrawingUpdateRPC", RoomCallTarget::Others, pixel, tool, previous);
}

void MultiplayerManager::SetOldPixelUV(Vec2 pixel) {
    if (RoomView* network = view.Get())
        network->Call("SetOldPixelUVRPC", RoomCallTarget::Others, pixel);
}

void MultiplayerManager::AfterUpdate() {
    if (RoomView* network = view.Get())
        network->Call("AfterUpdateRPC", RoomCallTarget::Others);
}

void MultiplayerManager::SetBrushSize(float size) {
    if (RoomView* network = view.Get())
        network->Call("SetBrushSizeRPC", RoomCallTarget::Others, size);
}

void MultiplayerManager::SetPaintColor(Rgba color) {
    if (RoomView* network = view.Get())
        network->Call("SetPaintColorRPC", RoomCallTarget::Others, ColorHex(color));
}

void MultiplayerManager::OnToolChanged(int tool) {
    if (RoomView* network = view.Get())
        network->Call("OnToolChangedRPC", RoomCallTarget::Others, tool);
}

void MultiplayerManager::ForceClearBoards() {
    if (RoomView* network = view.Get())
        network->Call("OnClearedBoardRPC", RoomCallTarget::Others);
}

void MultiplayerManager::RegisterBoardCalls(RoomView& network) {
    // Points come from another client: one off the board (which no hit gives) would ask for
    // lines of any length, so it is dropped.
    network.On<Vec2, int, Vec2>("DrawingUpdateRPC", [this](Vec2 pixel, int tool, Vec2 previous) {
        ImageDrawingCanvas* board = drawingCanvas.Get();
        if (!board)
            return;
        if (!board->OnBoard(pixel) || !board->OnBoard(previous)) {
            GetRuntime().GetLog().Warning("Dropped a board stroke off the board");
            return;
        }
        board->DrawingUpdate(pixel, ReceivedTool(tool), previous);
    });
    network.On<Vec2>("SetOldPixelUVRPC", [this](Vec2 pixel) {
        if (ImageDrawingCanvas* board = drawingCanvas.Get(); board && board->OnBoard(pixel))
            board->SetOldPixelUV(pixel);
    });
    network.On<>("AfterUpdateRPC", [this] {
        if (ImageDrawingCanvas* board = drawingCanvas.Get())
            board->AfterUpdate();
    });
    network.On<float>("SetBrushSizeRPC", [this](float size) {
        if (ImageDrawingCanvas* board = drawingCanvas.Get())
            board->OnBrushSizeChanged(size);
    });
    network.On<std::string>("SetPaintColorRPC", [this](const std::string& digits) {
        if (ImageDrawingCanvas* board = drawingCanvas.Get())
            board->paintColor = ParseColorHex(digits);
    });
    // The tool travels with every stroke.
    network.On<int>("OnToolChangedRPC", [](int) {});
    network.On<>("OnClearedBoardRPC", [this] {
        if (ImageDrawingCanvas* board = drawingCanvas.Get())
            board->ClearBoard();
    });
}

}  // namespace fairo
