// Where an advertising or score service would plug into Zad Or: its operations only say in the
// log what they would have done; nothing in the play waits for them.
#pragma once

#include "engine/core/Component.h"

namespace fairo {

class ZadorServiceHooks : public engine::Component {
  public:
    void ShowBanner();
    void HideBanner();
    void ReportScore(int score);

  protected:
    void OnStart() override { ShowBanner(); }
    void OnDestroy() override { HideBanner(); }
};

}  // namespace fairo
