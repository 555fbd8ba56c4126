// An easing wrapper with a curve: every frame the inner action is handed the curve's value at
// the time ratio (seconds since the start over the duration), which may leave 0 to 1. The
// ratio is not clamped; the completing step hands over exactly 1 instead.
#pragma once

#include "framework/CWrapperAction.h"
#include "framework/EaseType.h"

namespace framework {

class CEaseAction : public CWrapperAction {
  public:
    EaseType meEasetype = EaseType::EaseIn;
    float mfTime = 0;  // seconds since the start
    float mfTimeRatio = 0;

    void actionWithAction(CAction& pAction, EaseType pEaseType);

  protected:
    void OnUpdate() override;
    void restart() override { mfTime = 0; }
    // The curve of `meEasetype` at t, in single precision; for a value outside the three
    // types, the fraction last handed over, so the inner action stays where it is.
    virtual float curve(float t) const = 0;
};

}  // namespace framework
