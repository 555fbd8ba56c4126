// The hub map's camera: drags with the finger, and moves up and down the map with the mouse
// wheel, while the map is interactable; it always stays inside the map, so the view never
// shows past its edges.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"

namespace fairo {

class LevelSelectionLogic;

enum class DragAxes { XY = 0, X = 1, y = 2 };
enum class CameraPosition { SaveCurrent = 0, WithNextLevel = 1 };

class CameraControls : public engine::Component {
  public:
    // World units per screen pixel of finger movement, per second of frame time.
    float dragSpeed = 10;
    // World units one wheel step moves the view.
    float wheelStep = 1;
    // The map rectangle as authored: its size gives mapX and mapY. On start it is replaced by
    // the rectangle between sizeX and sizeY, whose centre the limits are taken around.
    engine::Rect bounds;
    engine::Vec2 sizeX{-15, -10};
    engine::Vec2 sizeY{15, 10};
    DragAxes dragAxes = DragAxes::XY;
    CameraPosition cameraPosition = CameraPosition::SaveCurrent;
    // Where the camera starts when not the zero vector (the map restores the last position here).
    engine::Vec3 defaultPosition;
    // The map whose interactability gates dragging; none: always draggable.
    engine::Weak<LevelSelectionLogic> map;

    float mapX = 0;
    float mapY = 0;
    float vertExtent = 0;
    float horzExtent = 0;
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    float maxY = 0;

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    void Drag();
    void Wheel();
    void Clamp();
};

}  // namespace fairo
