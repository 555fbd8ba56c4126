#include "account/CameraControls.h"

#include <algorithm>

#include "account/LevelSelectionLogic.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UiSystem.h"

namespace fairo {

namespace {

// Keeps a coordinate between its limits; a view wider than the map has no room to move, so it
// stays on the middle of the two.
float Limit(float value, float min, float max) {
    return min <= max ? std::clamp(value, min, max) : (min + max) * 0.5f;
}

}  // namespace

void CameraControls::OnStart() {
    engine::Transform& transform = GetTransform();
    if (defaultPosition != engine::Vec3{}) {
        const engine::Vec3 at = transform.Position();
        transform.SetPosition({defaultPosition.x, defaultPosition.y, at.z});
    }
    // The authored size must be read before bounds is overwritten below, or the limits would use
    // the wrong size.
    mapX = bounds.width;
    mapY = bounds.height;
    bounds = {sizeX.x, sizeX.y, sizeY.x - sizeX.x, sizeY.y - sizeX.y};
    const engine::Vec2 centre = bounds.Center();

    const engine::Camera* camera = Object().GetComponent<engine::Camera>();
    vertExtent = camera ? camera->orthographicSize : 0;
    horzExtent = camera ? camera->HorizontalExtent() : 0;
    // With centre 0, mapX 40 and horzExtent 8, x runs from -12 to 12. With horzExtent 25 the
    // limits cross at 5 and -5, and Limit holds x at 0.
    minX = centre.x - mapX * 0.5f + horzExtent;
    maxX = centre.x + mapX * 0.5f - horzExtent;
    minY = centre.y - mapY * 0.5f + vertExtent;
    maxY = centre.y + mapY * 0.5f - vertExtent;
}

void CameraControls::OnUpdate() {
    const LevelSelectionLogic* selection = map.Get();
    if (!selection || selection->IsInteractable) {
        Drag();
        Wheel();
    }
    Clamp();
}

void CameraControls::Drag() {
    const engine::Input& input = GetRuntime().GetInput();
    // The count is tested first because front() needs a non-empty list. Only the first touch
    // drags.
    if (input.TouchCount() == 0 || input.Touches().front().phase != engine::TouchPhase::Moved)
        return;
    engine::Vec2 direction = input.Touches().front().deltaPosition;
    if (dragAxes == DragAxes::X)
        direction.y = 0;
    else if (dragAxes == DragAxes::y)
        direction.x = 0;
    const float step = dragSpeed * GetRuntime().GetClock().DeltaTime();
    GetTransform().Translate({-direction.x * step, -direction.y * step, 0});
}

void CameraControls::Wheel() {
    engine::Runtime& runtime = GetRuntime();
    const engine::Input& input = runtime.GetInput();
    // A wheel turned over a widget (the top bar, a popup) is not meant for the map; a map that
    // only drags sideways does not scroll up and down.
    if (input.WheelSteps() == 0 || dragAxes == DragAxes::X ||
        runtime.GetService<engine::UiSystem>().HitAt(input.WheelPosition()))
        return;
    GetTransform().Translate({0, input.WheelSteps() * wheelStep, 0});
}

void CameraControls::Clamp() {
    engine::Transform& transform = GetTransform();
    const engine::Vec3 at = transform.Position();
    transform.SetPosition({Limit(at.x, minX, maxX), Limit(at.y, minY, maxY), at.z});
}

}  // namespace fairo
