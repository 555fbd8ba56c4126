// The tracker service any scene may carry: it makes an edge arrow for an object on request and
// removes it again.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Weak.h"

namespace engine {
class Camera;
class Runtime;
}  // namespace engine

namespace fairo {

class OnScreenObjectTracker : public engine::Component {
  public:
    enum class TrackerScreenEdge : int { All = 0, Left = 1, Right = 2, Top = 3, Bottom = 4 };

    static OnScreenObjectTracker* Instance(engine::Runtime& runtime);

    engine::Template mTrackerArrowObject;
    engine::Weak<engine::Camera> mTrackerObjectCamera;
    engine::Weak<engine::Camera> mTrackerDisplayCamera;
    float mMaxDistanceTillTheTrackerWorks = 0;
    bool mIsMakeTrackerLimitTillDistance = false;
    bool mIsAdjustOpacityWithDistance = false;
    TrackerScreenEdge mCurrentTrackerEdge = TrackerScreenEdge::All;
    std::string mTrackerLayerName = "Default";
    float mTrackerScale = 1;

    void createTrackerFor(engine::SceneObject& object);
    void removeTrackerFor(const engine::SceneObject& object);

  protected:
    void OnCreate() override;
};

}  // namespace fairo
