// The floor's trigger volume: an item reaching it missed every bin. It lands, the next item
// comes, and the miss costs a life, or ends the play when none is left or the round is over.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace fairo {

class HudLayerItemsManager;

class GroundLayer : public engine::Component {
  public:
    engine::Weak<HudLayerItemsManager> hudLayerItemsManager;

  protected:
    void OnStart() override;
    void OnTriggerEnter(engine::Collider3D& other) override;
};

}  // namespace fairo
