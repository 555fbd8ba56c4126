// Scales a scene object's local scale in a straight line to the given scale. The two-float
// creators keep the z scale the target has when the action is created.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "framework/ActionTarget.h"
#include "framework/CStraightLineAction.h"

namespace framework {

class CScaleTo : public CStraightLineAction<CScaleTo, engine::Vec3> {
  public:
    ActionTarget<engine::SceneObject> mTarget;
    engine::Vec3 _StartScale;
    engine::Vec3 _DestinationScale;
    engine::Vec3 mvScale;  // the scale last applied

    static CScaleTo& create(engine::SceneObject& actionObject,
                            engine::Weak<engine::SceneObject> pTargetObject, engine::Vec3 pEndScale,
                            float pDuration);
    static CScaleTo& create(engine::SceneObject& actionObject,
                            engine::Weak<engine::SceneObject> pTargetObject, engine::Vec2 pEndScale,
                            float pDuration);
    static CScaleTo& create(engine::Scene& scene, engine::Weak<engine::SceneObject> pTargetObject,
                            engine::Vec3 pEndScale, float pDuration);
    static CScaleTo& create(engine::Scene& scene, engine::Weak<engine::SceneObject> pTargetObject,
                            engine::Vec2 pEndScale, float pDuration);
    void actionWith(engine::Weak<engine::SceneObject> pTargetObject, engine::Vec3 pEndScale,
                    float pDuration);

  private:
    friend CStraightLineAction;

    // (x, y) with the target's present z scale; 1 without a target.
    static engine::Vec3 withPresentZ(const engine::Weak<engine::SceneObject>& target,
                                     engine::Vec2 scale);
    bool readEnds();
    engine::Vec3 start() const { return _StartScale; }
    engine::Vec3 destination() const { return _DestinationScale; }
    void apply(engine::Vec3 scale) {
        mvScale = scale;
        if (engine::SceneObject* target = mTarget.get())
            target->GetTransform().SetLocalScale(scale);
    }
};

}  // namespace framework
