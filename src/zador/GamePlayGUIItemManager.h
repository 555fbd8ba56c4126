// A screen of the play that only holds its sub-screens' manager.
#pragma once

#include "engine/core/Weak.h"
#include "framework/GUIItemsManager.h"

namespace engine {
class SceneObject;
}

namespace fairo {

class GamePlayGUIItemManager : public framework::GUIItemsManager {
  public:
    engine::Weak<engine::SceneObject> subscreenManager;
};

}  // namespace fairo
