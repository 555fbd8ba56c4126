// Placing an atlas label or bar: at a point relative to its parent's world position (the
// parent's rotation and scale are not applied), and scaling its object.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace framework {

// The object at `position` plus its parent's world position, or at `position` without one.
inline void placeByParent(engine::SceneObject& object, engine::Vec3 position) {
    const engine::SceneObject* parent = object.Parent();
    object.GetTransform().SetPosition(parent ? parent->GetTransform().Position() + position
                                             : position);
}

// Makes `object` a child of `parent`, at the parent's position.
inline void attachToParent(engine::SceneObject& object, engine::SceneObject& parent) {
    object.SetParent(&parent);
    placeByParent(object, {});
}

// The local scale's x and y become `scale`; z stays.
inline void setPlanarScale(engine::SceneObject& object, engine::Vec2 scale) {
    engine::Transform& t = object.GetTransform();
    t.SetLocalScale({scale.x, scale.y, t.LocalScale().z});
}

}  // namespace framework
