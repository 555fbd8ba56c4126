// Where a scene object is: local position, rotation and scale relative to its parent, and the
// world values derived from the chain of parents. Rotations are kept as quaternions; Euler
// angles set by the caller are remembered so that they read back as set (from 0 to below 360).
#pragma once

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position) { localPosition_ = position; }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation);
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vec3 degrees);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale) { localScale_ = scale; }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vec3 EulerAngles() const { return Rotation().ToEuler(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quaternion::FromEuler(degrees)); }
    // The world scale as far as it can be told apart from rotation: the product of the chain.
    Vec3 LossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    void Translate(Vec3 worldOffset) { SetPosition(Position() + worldOffset); }

  private:
    const Transform* ParentTransform() const;

    SceneObject& owner_;
    Vec3 localPosition_;
    Quaternion localRotation_;
    Vec3 localEuler_;
    bool eulerFromCaller_ = true;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
