// Moves its object's body left at the run's scroll speed from the start of the run until it is
// over.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Rigidbody2D;
}

namespace fairo {

class ScrollingObject : public engine::Component {
  public:
    // The run has started: the controller calls this on every scrolling object.
    void StartScrolling();

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    engine::Rigidbody2D* rb2d_ = nullptr;
};

}  // namespace fairo
