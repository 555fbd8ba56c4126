// Moves its object's body left at the run's scroll speed until the run is over.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Rigidbody2D;
}

namespace fairo {

class ScrollingObject : public engine::Component {
  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    engine::Rigidbody2D* rb2d_ = nullptr;
};

}  // namespace fairo
