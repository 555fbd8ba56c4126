// What the moving, turning, scaling and colouring actions share: a value (a position, Euler
// angles, a scale, a colour) carried in a straight line from a start read at runAction() to a
// destination, snapped to exactly the destination in the completing step. A member says how it
// reads its ends from its target and writes a value to it.
#pragma once

#include "framework/CTimedAction.h"
#include "framework/StraightLine.h"

namespace framework {

template <class V>
class CStraightLineAction : public CTimedAction {
  public:
    V mvNormalized;
    float mfDistanceMagnitude = 0;
    float mfMagnitudeDisplacement = 0;  // fraction done
    float mfRate = 1;

    // Reads the start from the target as it is now; logs and stays as it was without one.
    void runAction() override {
        if (!readEnds()) {
            logMissingTarget();
            return;
        }
        meState = ActionState::ActionRun;
        mfRate = 1 / _duration;
        mfDistanceMagnitude = lineBetween(start(), destination(), mvNormalized);
        mfMagnitudeDisplacement = 0;
    }

    // Any fraction, also outside 0 to 1; never completes.
    void setCompletion(float completion) override {
        mfMagnitudeDisplacement = completion;
        if (mfDistanceMagnitude > 0)
            apply(
                pointOnLine(start(), destination(), mvNormalized, mfDistanceMagnitude, completion));
    }

  protected:
    void OnUpdate() override {
        if (!_SelfUpdate || !running())
            return;
        mfMagnitudeDisplacement = advanced(mfMagnitudeDisplacement, frameStep(), mfRate);
        performAction();
    }
    // Writes the fraction reached; from 1 on, exactly the destination, and completes.
    void performAction() {
        if (mfMagnitudeDisplacement >= 1) {
            apply(destination());
            finish();
        } else if (appliesInStep(mfMagnitudeDisplacement)) {
            setCompletion(mfMagnitudeDisplacement);
        }
    }

    // Sets the start (and a destination that depends on it) from the target; false when the
    // target is missing.
    virtual bool readEnds() = 0;
    virtual V start() const = 0;
    virtual V destination() const = 0;
    // Writes `value` to the target while it exists (and keeps it where a member records the
    // value last applied).
    virtual void apply(V value) = 0;
    // The fraction a frame step adds at a rate of 1: the frame time, in seconds.
    virtual float frameStep() const { return frameTime(); }
    // Whether a frame step short of the end writes the fraction it reached.
    virtual bool appliesInStep(float) const { return true; }
};

}  // namespace framework
