// A piece of behaviour on a scene object. The runtime calls the handlers below at fixed points
// of its frame: OnCreate when added, OnEnable/OnDisable as it becomes active and enabled or
// stops being so, OnStart before its first OnUpdate, OnUpdate and OnAfterUpdate every frame
// while active and enabled, OnDestroy at the end of the frame its object was destroyed in, and
// OnQuit when the app quits. The physics services call the contact handlers after the physics
// step in which a contact began.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Weak.h"

namespace engine {

class Collider2D;
class Collider3D;
class Physics2D;
class Physics3D;
class Runtime;
class Scene;
class SceneObject;
class Transform;
struct Collision2D;

class Component : public std::enable_shared_from_this<Component> {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& Object() const { return *object_; }
    Transform& GetTransform() const;
    Runtime& GetRuntime() const;
    Scene& GetScene() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Timers owned by this component's object: they stop when the object is destroyed.
    void After(float seconds, std::function<void()> fn) const;
    void Invoke(const std::string& name, float seconds, std::function<void()> fn) const;
    void InvokeRepeating(const std::string& name, float first, float interval,
                         std::function<void()> fn) const;
    void CancelInvoke(const std::string& name) const;
    bool IsInvoking(const std::string& name) const;
    void AtEndOfFrame(std::function<void()> fn) const;
    void WaitUntil(std::function<bool()> condition, std::function<void()> fn) const;

  protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    // The base versions do nothing and tell the runtime so, which then stops calling them for
    // this component: most components have no per-frame work in one phase or both, and a frame
    // of many components is bound by the memory each call touches. So an override must never
    // call Component::OnUpdate or Component::OnAfterUpdate.
    virtual void OnUpdate() { noUpdate_ = true; }
    virtual void OnAfterUpdate() { noAfterUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnQuit() {}
    // Two colliders of the object (or of the body it carries) began to touch, or a collider
    // began to overlap a trigger.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    // The same in 3D: `other` is the collider on the other side.
    virtual void OnCollisionEnter(Collider3D& /*other*/) {}
    virtual void OnTriggerEnter(Collider3D& /*other*/) {}

  private:
    friend class SceneObject;
    friend class Runtime;
    friend class Physics2D;
    friend class Physics3D;

    // Calls OnEnable or OnDisable when the effective state changes.
    void RefreshLiveState();

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;  // the last state OnEnable/OnDisable reported
    bool started_ = false;
    bool dead_ = false;
    bool noUpdate_ = false;
    bool noAfterUpdate_ = false;
};

// A weak reference to a component, reading empty once its object is destroyed.
template <class T>
Weak<T> WeakRef(T& component) {
    return Weak<T>(std::static_pointer_cast<T>(component.shared_from_this()));
}

}  // namespace engine
