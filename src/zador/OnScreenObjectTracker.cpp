/*
 * Creates edge arrows as children of its own object and finds them again among those children, so
 * no separate list is kept. A request copies the template, makes sure the copy has a TrackerArrow
 * and hands it the object and both cameras; from then on the arrow updates itself. Removal asks
 * the children in turn until one says it tracked the object.
 */
#include "zador/OnScreenObjectTracker.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Camera.h"
#include "framework/InstanceSlot.h"
#include "zador/TrackerArrow.h"

namespace fairo {

OnScreenObjectTracker* OnScreenObjectTracker::Instance(engine::Runtime& runtime) {
    return framework::InstanceSlot<OnScreenObjectTracker>::Get(runtime);
}

void OnScreenObjectTracker::OnCreate() {
    framework::InstanceSlot<OnScreenObjectTracker>::Set(GetRuntime(), *this);
}

void OnScreenObjectTracker::createTrackerFor(engine::SceneObject& object) {
    engine::Camera* objectCamera = mTrackerObjectCamera.Get();
    engine::Camera* displayCamera = mTrackerDisplayCamera.Get();
    // Without the template or either camera no arrow is made, and the caller is not told.
    if (!mTrackerArrowObject || !objectCamera || !displayCamera)
        return;
    engine::SceneObject& arrow = GetScene().Instantiate(mTrackerArrowObject, {}, &Object());
    // The engine numbers its layers: the default one is 0, any other name the service's own.
    arrow.SetLayer(mTrackerLayerName == "Default" ? 0 : Object().Layer());
    TrackerArrow* tracker = arrow.GetComponent<TrackerArrow>();
    if (!tracker)
        tracker = &arrow.AddComponent<TrackerArrow>();
    // Must come before createTracker, which takes half this scale off the borders.
    tracker->mTrackerScale = mTrackerScale;
    tracker->createTracker(object, *objectCamera, *displayCamera);
    arrow.GetTransform().SetLocalScale({mTrackerScale, mTrackerScale, mTrackerScale});
}

void OnScreenObjectTracker::removeTrackerFor(const engine::SceneObject& object) {
    // Stops at the first match: if an object was given two arrows, one call removes one of them.
    for (engine::SceneObject* child : Object().Children())
        if (auto* tracker = child->GetComponent<TrackerArrow>();
            tracker && tracker->removeTrackerIfPresent(object))
            return;
}

}  // namespace fairo
