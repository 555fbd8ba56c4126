// A background picture that scrolls sideways: steadily, or following an object's x.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"

namespace engine {
struct Material;
class SceneObject;
}  // namespace engine

namespace fairo {

class ParallaxBgScr : public engine::Component {
  public:
    engine::Weak<engine::SceneObject> _goPlayerObjectTransform;  // empty: its own object
    float _fspeedFactor = 1;
    bool _bContiniousScroll = true;
    float mfdist = 0;
    engine::Vec2 uvPosition;
    float tSpeed = 0;
    std::shared_ptr<engine::Material> meshMaterial;  // empty: its quad's
    float previousPos = 0;

  protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace fairo
