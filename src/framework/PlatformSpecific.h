// Hides its object when the scene starts: content authored for other platforms.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace framework {

class PlatformSpecific : public engine::Component {
  protected:
    void OnStart() override { Object().SetActive(false); }
};

}  // namespace framework
