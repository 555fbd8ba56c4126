/*
 * Keeps the object tree and its derived active state consistent, and attaches components. Changes
 * to the active flag or the parent end in a refresh that passes down the tree and then tells the
 * components. Parent and child links are plain pointers, updated together when an object moves.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

SceneObject::SceneObject(Runtime& runtime, std::string name)
    : runtime_(runtime), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

Scene& SceneObject::GetScene() const {
    // No scene is stored in the object, so one kept across loads reports the scene current at the
    // time of the call.
    return runtime_.CurrentScene();
}

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // An unchanged state ends the walk here: a child switched off itself stays off when its parent
    // turns on, and its subtree is not visited.
    if (now == activeInHierarchy_)
        return;
    activeInHierarchy_ = now;
    // Children first learn the new state, then every component reports it.
    for (SceneObject* child : std::vector<SceneObject*>(children_))
        child->RefreshActiveInHierarchy();
    for (const auto& c : std::vector<std::shared_ptr<Component>>(components_))
        c->RefreshLiveState();
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
    if (parent == parent_)
        return;
    for (const SceneObject* p = parent; p; p = p->parent_)
        if (p == this)
            return;  // an object cannot move under its own descendant
    // Read while the old parent is still linked, since world values are computed through it. An
    // object at x = 5 moved under an unrotated, unscaled parent at x = 2 gets local x = 3. Scale
    // is not compensated.
    const Vec3 worldPosition = transform_.Position();
    const Quaternion worldRotation = transform_.Rotation();
    if (parent_)
        std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    if (keepWorldPlacement) {
        transform_.SetPosition(worldPosition);
        transform_.SetRotation(worldRotation);
    }
    RefreshActiveInHierarchy();
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (SceneObject* child : children_) {
        if (child->name_ != head)
            continue;
        if (slash == std::string_view::npos)
            return child;
        // Siblings may share a name, so a failed search below one goes on to the next. A name
        // without a slash matches direct children only.
        if (SceneObject* found = child->FindChild(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

void SceneObject::Attach(std::shared_ptr<Component> component) {
    Component& c = *component;
    // The owner and the list entry are set before OnCreate, so the hook can already reach its
    // object and be found on it.
    c.object_ = this;
    components_.push_back(std::move(component));
    c.OnCreate();
    c.RefreshLiveState();
    runtime_.Register(c);
}

}  // namespace engine
