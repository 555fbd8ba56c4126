/*
 * Keeps an arrow on the border of the view, turned towards an object beyond it. createTracker
 * stores weak references, works out the borders and tracks once; after that each update repeats
 * track(). There the object's offset from its camera is clamped to the borders for the position,
 * and the clamped and true offsets together give the angle. The arrow destroys itself once the
 * object or its camera is gone.
 */
#include "zador/TrackerArrow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/ui/Camera.h"
#include "engine/ui/QuadRenderer.h"

namespace fairo {

void TrackerArrow::createTracker(engine::SceneObject& object, engine::Camera& objectCamera,
                                 engine::Camera& displayCamera) {
    mTrackerObject = engine::WeakRef(object);
    mTrackerObjectCamera = engine::WeakRef(objectCamera);
    mTrackerDisplayCamera = engine::WeakRef(displayCamera);
    Object().SetName("Tracker for " + object.Name());
    const engine::Screen& screen = GetRuntime().GetScreen();
    const float width = static_cast<float>(screen.Width());
    const float height = static_cast<float>(screen.Height());
    // Half the view less half an arrow, so the arrow fits inside: size 5 on an 800 by 400 screen
    // with scale 1 gives 9.5 and 4.5. Worked out only here, so mTrackerScale must be set
    // beforehand.
    xBorder = displayCamera.orthographicSize * (width / height) - mTrackerScale * 0.5f;
    yBorder = displayCamera.orthographicSize - mTrackerScale * 0.5f;
    engine::Log& log = GetRuntime().GetLog();
    log.Info("ScreenWidth : " + std::to_string(screen.Width()) +
             " ScreenHeight : " + std::to_string(screen.Height()));
    log.Info("ScreenRatio : " + std::to_string(screen.Width() / std::max(1, screen.Height())) +
             " XBorder : " + std::to_string(xBorder) + " YBorder : " + std::to_string(yBorder));
    track();
}

bool TrackerArrow::removeTrackerIfPresent(const engine::SceneObject& object) {
    if (mTrackerObject.Get() != &object)
        return false;
    GetRuntime().Destroy(Object());
    return true;
}

bool TrackerArrow::isObjectInsideScreen(engine::Vec2 offset) const {
    return std::fabs(offset.x) <= xBorder && std::fabs(offset.y) <= yBorder;
}

// Gives one of eight directions, counterclockwise with 0 up. Clamping leaves a coordinate within
// its border unchanged, so past one border the result is straight and past a corner it is
// diagonal: with borders 9.5 and 4.5, an object at (12, 2) gives 270 and one at (12, 6) gives 315.
float TrackerArrow::AngleTowards(engine::Vec2 at, engine::Vec2 target) {
    if (target.x == at.x)
        return target.y > at.y ? 0 : 180;
    if (target.y == at.y)
        return target.x < at.x ? 90 : 270;
    if (target.x < at.x)
        return target.y > at.y ? 45 : 135;
    return target.y < at.y ? 225 : 315;
}

void TrackerArrow::track() {
    const engine::SceneObject* object = mTrackerObject.Get();
    const engine::Camera* camera = mTrackerObjectCamera.Get();
    if (!object || !camera) {
        GetRuntime().Destroy(Object());
        return;
    }
    const engine::Vec2 r =
        (object->GetTransform().Position() - camera->GetTransform().Position()).XY();
    // Hidden by its picture, so that it keeps tracking.
    if (auto* picture = Object().GetComponent<engine::QuadRenderer>())
        picture->SetEnabled(!isObjectInsideScreen(r));
    engine::Transform& t = GetTransform();
    const engine::Vec2 at{std::clamp(r.x, -xBorder, xBorder), std::clamp(r.y, -yBorder, yBorder)};
    // The offset is used as the position itself, so the display view is taken as centred on the
    // origin; z is kept.
    t.SetPosition({at.x, at.y, t.Position().z});
    const float angle = AngleTowards(at, r);
    if (t.EulerAngles().z != angle)
        t.SetEulerAngles({0, 0, angle});
}

}  // namespace fairo
