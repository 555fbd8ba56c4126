// The screen manager of a pop-up: it shows nothing until a screen is asked for.
#pragma once

#include "framework/ScreenManager.h"

namespace fairo {

class PopUpScreenManager : public framework::ScreenManager {
  protected:
    void OnStart() override {}
};

}  // namespace fairo
