// The play's screen manager: it shows the HUD screen from its start.
#pragma once

#include "framework/ScreenManager.h"

namespace fairo {

class HudScreenManager : public framework::ScreenManager {
  protected:
    void OnStart() override { LoadScreen("HudLayerItemsManager"); }
};

}  // namespace fairo
