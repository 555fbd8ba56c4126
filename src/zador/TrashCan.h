// A bin: its catching volume is a trigger and its tag its waste class. An item of the same class
// scores 50; another costs a life (or ends the play when none is left). Either way the item goes
// at once and the next one comes. In kids mode the bin is half as large again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace engine {
class SceneObject;
}

namespace fairo {

class HudLayerItemsManager;

class TrashCan : public engine::Component {
  public:
    static constexpr int kPointsForRightBin = 50;
    static constexpr float kKidsScale = 1.5f;
    // Above this item index a throw is past the round: it reshuffles instead of costing lives.
    static constexpr int kLastCountedItem = 10;

    // The bin's back part, which kids mode adjusts by place.
    engine::Weak<engine::SceneObject> _TrashBackPart;
    engine::Weak<HudLayerItemsManager> hudLayerItemsManager;

  protected:
    void OnStart() override;
    void OnTriggerEnter(engine::Collider3D& other) override;

  private:
    void applyKidsMode();
};

}  // namespace fairo
