// Scales a textured object to its texture every frame: a cube at 32 texture pixels a unit, a
// plane (lying in x and z) by its texture's share of the design screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace framework {

class ResizeObjectToTextureSize : public engine::Component {
  public:
    enum class ObjectType : int { StockPlane = 0, StockCube = 1 };

    engine::Vec2 _screenPixelSize{1024, 768};
    float _cameraSize = 12;
    ObjectType currentObjectType = ObjectType::StockPlane;

  protected:
    void OnUpdate() override;
};

}  // namespace framework
