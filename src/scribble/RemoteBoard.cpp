/*
 * Passes each board change to the match controller while the weak reference to it still resolves;
 * once it is empty, the change is dropped without an error. Tools cross over as plain integers.
 */
#include "scribble/RemoteBoard.h"

#include "scribble/MultiplayerManager.h"

namespace fairo {

void RemoteBoard::DrawingUpdate(engine::Vec2 pixel, DrawingTools tool, engine::Vec2 previous) {
    // The enumerator's numeric value is what travels, so renumbering DrawingTools would make
    // clients with different numberings disagree about the tool.
    if (MultiplayerManager* match = multiplayer.Get())
        match->DrawingUpdate(pixel, static_cast<int>(tool), previous);
}

void RemoteBoard::OldpixelUv(engine::Vec2 pixel) {
    if (MultiplayerManager* match = multiplayer.Get())
        match->SetOldPixelUV(pixel);
}

void RemoteBoard::AfterUpdate() {
    if (MultiplayerManager* match = multiplayer.Get())
        match->AfterUpdate();
}

void RemoteBoard::SetBrushSize(float size) {
    if (MultiplayerManager* match = multiplayer.Get())
        match->SetBrushSize(size);
}

void RemoteBoard::SetPaintColor(Rgba color) {
    if (MultiplayerManager* match = multiplayer.Get())
        match->SetPaintColor(color);
}

void RemoteBoard::OnToolChanged(DrawingTools tool) {
    if (MultiplayerManager* match = multiplayer.Get())
        match->OnToolChanged(static_cast<int>(tool));
}

void RemoteBoard::ForceClear() {
    if (MultiplayerManager* match = multiplayer.Get())
        match->ForceClearBoards();
}

}  // namespace fairo
