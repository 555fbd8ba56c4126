// An arrow at the edge of the view pointing at an object outside it; hidden while the object is
// in view, gone with the object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace fairo {

class TrackerArrow : public engine::Component {
  public:
    engine::Weak<engine::SceneObject> mTrackerObject;
    engine::Weak<engine::Camera> mTrackerObjectCamera;
    engine::Weak<engine::Camera> mTrackerDisplayCamera;
    float xBorder = 0;
    float yBorder = 0;
    float mTrackerScale = 1;

    void createTracker(engine::SceneObject& object, engine::Camera& objectCamera,
                       engine::Camera& displayCamera);
    // True when it tracked that object, and then it has gone.
    bool removeTrackerIfPresent(const engine::SceneObject& object);
    bool isObjectInsideScreen(engine::Vec2 offset) const;
    // Degrees about the view axis from the arrow at `at` towards `target`.
    static float AngleTowards(engine::Vec2 at, engine::Vec2 target);

  protected:
    void OnUpdate() override { track(); }

  private:
    void track();
};

}  // namespace fairo
