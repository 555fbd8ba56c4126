// What the moving, turning, scaling and colouring actions share: a value (a position, Euler
// angles, a scale, a colour) carried in a straight line from a start read at runAction() to a
// destination, snapped to exactly the destination in the completing step.
//
// A member names itself as `Derived` and provides, as private members with this base as friend:
//   bool readEnds()        sets the start (and a destination that depends on it) from the
//                          target; false when the target is missing;
//   V start() const, V destination() const;
//   void apply(V value)    writes `value` to the target while it exists (and keeps it where
//                          the member records the value last applied).
// It may also hide frameStep() and appliesInStep() below. The calls are resolved at compile
// time: they run in every frame step of every running action.
#pragma once

#include "framework/CTimedAction.h"
#include "framework/StraightLine.h"

namespace framework {

template <class Derived, class V>
class CStraightLineAction : public CTimedAction {
  public:
    V mvNormalized;
    float mfDistanceMagnitude = 0;
    float mfMagnitudeDisplacement = 0;  // fraction done
    float mfRate = 1;

    // Reads the start from the target as it is now; logs and stays as it was without one.
    void runAction() override {
        if (!self().readEnds()) {
            logMissingTarget();
            return;
        }
        meState = ActionState::ActionRun;
        mfRate = 1 / _duration;
        mfDistanceMagnitude = lineBetween(self().start(), self().destination(), mvNormalized);
        mfMagnitudeDisplacement = 0;
    }

    // Any fraction, also outside 0 to 1; never completes.
    void setCompletion(float completion) override { applyFraction(completion); }

  protected:
    void OnUpdate() override {
        if (!_SelfUpdate || !running())
            return;
        mfMagnitudeDisplacement = advanced(mfMagnitudeDisplacement, self().frameStep(), mfRate);
        performAction();
    }
    // Writes the fraction reached; from 1 on, exactly the destination, and completes.
    void performAction() {
        if (mfMagnitudeDisplacement >= 1) {
            self().apply(self().destination());
            finish();
        } else if (self().appliesInStep(mfMagnitudeDisplacement)) {
            applyFraction(mfMagnitudeDisplacement);
        }
    }

    // The fraction a frame step adds at a rate of 1: the frame time, in seconds.
    float frameStep() const { return frameTime(); }
    // Whether a frame step short of the end writes the fraction it reached.
    static bool appliesInStep(float) { return true; }

  private:
    Derived& self() { return static_cast<Derived&>(*this); }

    void applyFraction(float completion) {
        mfMagnitudeDisplacement = completion;
        if (mfDistanceMagnitude > 0)
            self().apply(pointOnLine(self().start(), self().destination(), mvNormalized,
                                     mfDistanceMagnitude, completion));
    }
};

}  // namespace framework
