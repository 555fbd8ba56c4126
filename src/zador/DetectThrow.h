// Turns a flick into a throw of the ball it sits on. A press counts when it begins in the throw
// zone (the bottom fifth of the view, right of 0.4); its release throws when it is above that
// fifth and more than 0.1 of the view away from the press, with a sideways force from where the
// finger leaves the screen alone: 0 at the middle, -70 and +70 at the edges.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace fairo {

class DetectThrow : public engine::Component {
  public:
    // The throw zone in viewport fractions, and what a counted release needs.
    static constexpr engine::Rect kThrowZone{0.4f, 0, 0.6f, 0.2f};
    static constexpr float kLeastReleaseY = 0.2f;
    static constexpr float kLeastFlick = 0.1f;
    static constexpr float kForcePerOffset = 140;
    static constexpr float kRetireAfter = 1;

    // A ball is waiting to be thrown; shared by all balls.
    static inline bool isThrowEnabled = false;
    bool isBallTouched = false;
    engine::Vec3 mouseTouchBeginPosition;

    // The sideways force of a release at viewport x.
    static float SideForce(float releaseX) { return (releaseX - 0.5f) * kForcePerOffset; }

  protected:
    void OnUpdate() override;

  private:
    // The pointer in viewport fractions of the main camera.
    engine::Vec3 PointerInViewport() const;
};

}  // namespace fairo
