/*
 * Converts placement between an object's local space and the world. Local values are what is
 * stored; world values are worked out on each call by recursing through the parents, so moving a
 * parent carries its children along without updating them. World setters convert to local through
 * the parent as it is at that moment.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace engine {

const Transform* Transform::ParentTransform() const {
    const SceneObject* parent = owner_.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetLocalRotation(Quaternion rotation) {
    localRotation_ = rotation;
    // The remembered angles no longer describe this rotation, so later reads derive them from the
    // quaternion.
    eulerFromCaller_ = false;
}

Vec3 Transform::LocalEulerAngles() const {
    // Several sets of angles can describe one rotation, so the caller's own, normalised, are
    // preferred to a conversion back.
    return eulerFromCaller_ ? localEuler_ : localRotation_.ToEuler();
}

void Transform::SetLocalEulerAngles(Vec3 degrees) {
    localEuler_ = {NormalizeDegrees(degrees.x), NormalizeDegrees(degrees.y),
                   NormalizeDegrees(degrees.z)};
    localRotation_ = Quaternion::FromEuler(degrees);
    eulerFromCaller_ = true;
}

Vec3 Transform::Position() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* parent = ParentTransform();
    localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* parent = ParentTransform();
    // Undoes the parent's rotation on the left, mirroring the product in Rotation.
    SetLocalRotation(parent ? parent->Rotation().Inverse() * world : world);
}

Vec3 Transform::LossyScale() const {
    const Transform* parent = ParentTransform();
    // Multiplied axis by axis without regard to rotation, so it is approximate when a rotated
    // child sits under an unevenly scaled parent.
    return parent ? Scaled(parent->LossyScale(), localScale_) : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotate, then move. Unrotated, with scale 2 and position x = 1, local x = 3
    // becomes 7.
    const Vec3 inParent = localPosition_ + localRotation_.Rotate(Scaled(localScale_, local));
    const Transform* parent = ParentTransform();
    return parent ? parent->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* parent = ParentTransform();
    const Vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    // The same steps undone in reverse order, after the parents' own: (7 - 1) / 2 gives 3 again.
    return Unscaled(localRotation_.Inverse().Rotate(inParent - localPosition_), localScale_);
}

}  // namespace engine
