// The reference size the framework's screens are laid out for, shared by every screen of a
// runtime: 735 × 550 pixels, or 550 × 735 on a screen taller than wide.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Runtime;
}

namespace framework {

class ResizingDefaultSizes : public engine::Component {
  public:
    float DefaultResolutionWidth = 735;
    float DefaultResolutionHeight = 550;

    // The shared reference size; made on first request, on an object of its own name that is
    // kept across scene loads.
    static ResizingDefaultSizes& Instance(engine::Runtime& runtime);

  protected:
    void OnCreate() override;
};

}  // namespace framework
