// The root of a scene the director shows: told when it is paused, resumed, about to be
// destroyed and when it has been swapped in.
#pragma once

#include "engine/core/Component.h"

namespace framework {

class SceneBase : public engine::Component {
  public:
    virtual void pauseTheScene() {}
    virtual void resumeTheScene() {}
    virtual void destroyScene() {}
    virtual void sceneLoadComplete() {}
};

}  // namespace framework
