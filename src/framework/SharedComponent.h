// The framework's shared services (the touch and mouse-over dispatchers, the button registry):
// one component on a scene object of a fixed name in the current scene, made on first request
// and made anew once that object has gone.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Scene.h"

namespace framework {

template <class T>
T& sharedComponent(engine::Scene& scene, std::string_view objectName) {
    for (engine::SceneObject* o : scene.FindAll(objectName, true))
        if (!o->IsBeingDestroyed())
            if (T* found = o->GetComponent<T>())
                return *found;
    return scene.CreateObject(std::string(objectName)).AddComponent<T>();
}

}  // namespace framework
