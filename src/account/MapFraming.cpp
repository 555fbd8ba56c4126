/*
 * Derives the camera's viewport and half height from the window size, on start and again whenever
 * the size differs from the one last framed.
 */
#include "account/MapFraming.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UiRect.h"

namespace fairo {

void MapFraming::OnStart() {
    Frame();
}

void MapFraming::OnUpdate() {
    const engine::Screen& screen = GetRuntime().GetScreen();
    if (screen.Width() != width_ || screen.Height() != height_)
        Frame();
}

void MapFraming::Frame() {
    engine::Camera* camera = Object().GetComponent<engine::Camera>();
    if (!camera)
        return;
    const engine::Screen& screen = GetRuntime().GetScreen();
    width_ = screen.Width();
    height_ = screen.Height();
    const float bar = topBar * engine::UiScale(width_, height_);
    // At least one pixel stays, so the aspect below never divides by zero.
    const float shown = std::max(1.0f, static_cast<float>(height_) - bar);
    camera->viewport = {0, 0, 1, shown / static_cast<float>(height_)};
    const float aspect = static_cast<float>(width_) / shown;
    // At aspect 0.5 the defaults give max(7, 9.6) = 9.6, under the map's limit of 14. At aspect 2
    // the limit 3.5 cuts 7 down, and the least height lifts it to 4.5.
    const float size = std::max(
        leastHalfHeight, std::min(std::max(halfHeight, halfWidth / aspect), mapHalfWidth / aspect));
    // The view's top edge stays where it was: the map opens at its top whatever the window.
    engine::Transform& transform = GetTransform();
    const engine::Vec3 at = transform.Position();
    // Needs the old size, so it comes before the assignment: going from 7 to 4.5 moves the camera
    // up by 2.5.
    transform.SetPosition({at.x, at.y + camera->orthographicSize - size, at.z});
    camera->orthographicSize = size;
}

}  // namespace fairo
