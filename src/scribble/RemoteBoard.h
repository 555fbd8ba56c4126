// Hands the drawer's board changes to the match controller, which sends them to the other
// clients as remote calls. Each operation is a plain forward.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "scribble/BoardPixels.h"
#include "scribble/DrawingTools.h"

namespace fairo {

class MultiplayerManager;

class RemoteBoard : public engine::Component {
  public:
    engine::Weak<MultiplayerManager> multiplayer;

    void DrawingUpdate(engine::Vec2 pixel, DrawingTools tool, engine::Vec2 previous);
    void OldpixelUv(engine::Vec2 pixel);
    void AfterUpdate();
    void SetBrushSize(float size);
    void SetPaintColor(Rgba color);
    void OnToolChanged(DrawingTools tool);
    void ForceClear();
};

}  // namespace fairo
