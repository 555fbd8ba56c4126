// Moves a scene object by an offset from wherever it is when run, keeping its z; each run moves
// by the offset again.
#pragma once

#include "framework/CMoveTo.h"

namespace framework {

class CMoveBy : public CMoveTo {
  public:
    engine::Vec2 _endPos;  // the offset

    static CMoveBy& create(engine::Scene& scene, engine::Weak<engine::SceneObject> pTargetObject,
                           engine::Vec2 pEndPos, float pDuration);
    void actionWith(engine::Weak<engine::SceneObject> pTargetObject, engine::Vec2 pEndPos,
                    float pDuration);

  protected:
    engine::Vec2 destinationFrom(engine::Vec2 start) const override { return start + _endPos; }
};

}  // namespace framework
