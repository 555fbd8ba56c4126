// The framework's shared services (the touch and mouse-over dispatchers, the button registry):
// one component on a scene object of a fixed name, made on first request and made anew once
// that object is on its way out.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Scene.h"
#include "framework/InstanceSlot.h"

namespace framework {

template <class T>
T& sharedComponent(engine::Scene& scene, std::string_view objectName) {
    engine::Runtime& runtime = scene.GetRuntime();
    if (T* existing = InstanceSlot<T>::Get(runtime);
        existing && !existing->Object().IsBeingDestroyed())
        return *existing;
    T& made = scene.CreateObject(std::string(objectName)).template AddComponent<T>();
    InstanceSlot<T>::Set(runtime, made);
    return made;
}

}  // namespace framework
