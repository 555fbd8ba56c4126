// A scene object: name, tag, layer, active flag, place in the hierarchy, transform and
// components. Owned by the runtime's current scene; destroyed at the end of a frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Weak.h"

namespace engine {

class Runtime;
class Scene;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
  public:
    SceneObject(Runtime& runtime, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // "Parent/Child/Name" from the root.
    std::string Path() const;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    SceneObject* Parent() const { return parent_; }
    const std::vector<SceneObject*>& Children() const { return children_; }
    // Moves the object under `parent` (none: to the root). Keeps its world position and
    // rotation unless told otherwise.
    void SetParent(SceneObject* parent, bool keepWorldPlacement = true);
    // A descendant by name or by a path of names ("Row3/userName"), active or not.
    SceneObject* FindChild(std::string_view path) const;

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(component);
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->dead_)
                return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (T* own = GetComponent<T>())
            return own;
        for (const SceneObject* child : children_)
            if (T* found = child->GetComponentInChildren<T>())
                return found;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

    Weak<SceneObject> Handle() { return Weak<SceneObject>(shared_from_this()); }
    Runtime& GetRuntime() const { return runtime_; }
    Scene& GetScene() const;
    // True from Destroy until the end of the frame, when the object goes.
    bool IsBeingDestroyed() const { return beingDestroyed_; }

  private:
    friend class Runtime;
    friend class Scene;

    void Attach(std::shared_ptr<Component> component);
    void RefreshActiveInHierarchy();

    // What every frame touches comes first, so that it shares cache lines.
    Runtime& runtime_;
    Transform transform_{*this};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool beingDestroyed_ = false;
    bool keptAcrossLoads_ = false;
    int layer_ = 0;
    SceneObject* parent_ = nullptr;
    std::vector<std::shared_ptr<Component>> components_;
    std::vector<SceneObject*> children_;
    std::string name_;
    std::string tag_ = "Untagged";
};

// True while the handle's object exists and is itself set active (a panel that is shown).
inline bool IsShown(const Weak<SceneObject>& object) {
    const SceneObject* o = object.Get();
    return o && o->ActiveSelf();
}

}  // namespace engine
