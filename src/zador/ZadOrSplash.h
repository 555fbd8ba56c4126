// The hub's way into Zad Or: a splash over the whole screen, then, 3 s later, the game's own
// engine scene, whose director shows the play first.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace fairo {

class ZadOrSplash : public engine::Component {
  public:
    static constexpr float kSplashSeconds = 3;
    std::string _Splash;

  protected:
    void OnStart() override;
};

}  // namespace fairo
