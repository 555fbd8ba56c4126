/*
 * Creates the objects of a scene and looks them up by name, path or tag. Each search walks the one
 * list in creation order, so among duplicates the oldest match comes first. The list holds the
 * owning pointers, and results are plain pointers that do not keep an object alive.
 */
#include "engine/core/Scene.h"

#include "engine/core/Runtime.h"

namespace engine {

bool MatchesPath(const SceneObject& object, std::string_view path) {
    const SceneObject* current = &object;
    while (current) {
        const auto slash = path.rfind('/');
        const std::string_view last =
            slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (current->Name() != last)
            return false;
        if (slash == std::string_view::npos)
            return true;
        // For "Row3/userName" the object must be "userName"; the path then shrinks to "Row3" and
        // is tested against the parent. Ancestors above the path's first name are not looked at,
        // and running out of parents first means no match.
        path = path.substr(0, slash);
        current = current->Parent();
    }
    return false;
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_shared<SceneObject>(runtime_, std::move(name));
    // Taken before the move empties `object`; it stays valid when the list grows, because the
    // object lives on the heap.
    SceneObject& ref = *object;
    objects_.push_back(std::move(object));
    if (parent)
        ref.SetParent(parent, false);
    return ref;
}

SceneObject& Scene::Instantiate(const Template& templ, Vec3 position, SceneObject* parent) {
    SceneObject& object = templ(*this);
    if (parent)
        object.SetParent(parent, false);
    // Set after parenting, because the world position is converted to a local one through the
    // current parent.
    object.GetTransform().SetPosition(position);
    return object;
}

SceneObject* Scene::Find(std::string_view nameOrPath) const {
    for (const auto& o : objects_)
        if (o->ActiveInHierarchy() && MatchesPath(*o, nameOrPath))
            return o.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::FindAll(std::string_view name, bool includeInactive) const {
    std::vector<SceneObject*> found;
    for (const auto& o : objects_)
        if (o->Name() == name && (includeInactive || o->ActiveInHierarchy()))
            found.push_back(o.get());
    return found;
}

std::vector<SceneObject*> Scene::FindWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (const auto& o : objects_)
        if (o->Tag() == tag && o->ActiveInHierarchy())
            found.push_back(o.get());
    return found;
}

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> roots;
    for (const auto& o : objects_)
        if (!o->Parent())
            roots.push_back(o.get());
    return roots;
}

std::vector<SceneObject*> Scene::Objects() const {
    std::vector<SceneObject*> all;
    all.reserve(objects_.size());
    for (const auto& o : objects_) all.push_back(o.get());
    return all;
}

}  // namespace engine
