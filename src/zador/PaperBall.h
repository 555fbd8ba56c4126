// A throwable waste item (a paper ball, a can, a bottle ...), one template each. It rests where
// it was made until it is flicked (DetectThrow), then flies under gravity with the wind of the
// moment pushing it sideways for a while, turns through its flight pictures, and is gone 7 s
// after the throw at the latest.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace fairo {

class PaperBall : public engine::Component {
  public:
    // Seconds from the throw to the wind's push, between its additions, how many there are,
    // and the share of the wind speed each adds.
    static constexpr float kWindDelay = 0.5f;
    static constexpr float kWindInterval = 0.02f;
    static constexpr int kWindPushes = 20;
    static constexpr float kWindShare = 0.1f;
    static constexpr float kLifeAfterThrow = 7;
    static constexpr float kStopAfterLanding = 0.5f;

    float yForce = 0;
    float zForce = 0;
    bool isApplyWind = false;
    float mfWindSpeed = 0;
    float mChangeTime = 0.1f;
    float mfTime = 0;
    std::vector<std::string> _PaperTex;
    int miTexCount = 0;
    bool mbLanded = true;

    // Launches the ball with a sideways force and the item's own upward and forward parts.
    virtual void throwIt(float xForce);
    // The ball reached the ground.
    void stopWind();

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    void startWind();
    int windPushesLeft_ = 0;
};

}  // namespace fairo
