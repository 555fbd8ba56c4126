// The objects of one loaded scene, in creation order. A scene is built by a builder function
// registered under its name in the runtime's catalogue; templates are builder functions too.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

class Runtime;
class Scene;

// True when the object's name, and its ancestors' names going up, spell `path` ("A/B/name").
bool MatchesPath(const SceneObject& object, std::string_view path);

using SceneBuilder = std::function<void(Scene&)>;
// Builds one object (with its children) in the scene and returns it.
using Template = std::function<SceneObject&(Scene&)>;

class Scene {
  public:
    Scene(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Runtime& GetRuntime() const { return runtime_; }

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    SceneObject& Instantiate(const Template& templ, Vec3 position, SceneObject* parent = nullptr);

    // The first active object with this name, or whose name and nearest ancestors' names
    // read as this path ("Row3/userName").
    SceneObject* Find(std::string_view nameOrPath) const;
    // Every object with this name; inactive ones too when asked.
    std::vector<SceneObject*> FindAll(std::string_view name, bool includeInactive = false) const;
    std::vector<SceneObject*> FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> Roots() const;
    std::vector<SceneObject*> Objects() const;

    // The first component of this type on an active object.
    template <class T>
    T* FindComponent() const {
        for (const auto& o : objects_)
            if (o->ActiveInHierarchy())
                if (T* c = o->GetComponent<T>())
                    return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& o : objects_)
            if (includeInactive || o->ActiveInHierarchy())
                for (const auto& c : o->Components())
                    if (auto* t = dynamic_cast<T*>(c.get()))
                        found.push_back(t);
        return found;
    }

  private:
    friend class Runtime;

    Runtime& runtime_;
    std::string name_;
    std::vector<std::shared_ptr<SceneObject>> objects_;
};

}  // namespace engine
