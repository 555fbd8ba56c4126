// A short loading scene the director may show before the main menu: it runs the game at twice
// the speed from then on, marks the first run and moves on to the menu 0.2 s of game time later.
#pragma once

#include "framework/SceneBase.h"

namespace fairo {

class LoadingScene : public framework::SceneBase {
  public:
    static constexpr float kTimeScale = 2;
    static constexpr float kSecondsShown = 0.2f;

  protected:
    void OnStart() override;
};

}  // namespace fairo
