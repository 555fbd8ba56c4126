// The colour actions' shared steps: a colour carried in a straight line (red, green, blue,
// alpha) from the target's colour at runAction() to a destination. The fraction grows by a
// fixed 0.02 × rate each frame, not by frame time, so a change takes its duration at 50 frames
// per second and less at higher rates. Members say how their target's colour is read and
// written.
#pragma once

#include "engine/core/Math.h"
#include "framework/CStraightLineAction.h"
#include "framework/Vec4.h"

namespace framework {

class CColorAction : public CStraightLineAction<CColorAction, Vec4> {
  public:
    // The fraction added each frame at a rate of 1.
    static constexpr float kFrameStep = 0.02f;

    Vec4 _StartColor;
    Vec4 _DestinationColor;
    Vec4 mvColor4d;        // the colour last applied
    engine::Color mColor;  // the same, as written to the target

  protected:
    void configure(engine::Color pEndColor, float pDuration);
    // The target's present colour, or false when the target is missing.
    virtual bool readColor(engine::Color& color) = 0;
    // Writes to the target while it exists.
    virtual void writeColor(engine::Color color) = 0;

  private:
    friend CStraightLineAction;

    bool readEnds();
    Vec4 start() const { return _StartColor; }
    Vec4 destination() const { return _DestinationColor; }
    void apply(Vec4 color) {
        mvColor4d = color;
        mColor = color.ToColor();
        writeColor(mColor);
    }
    float frameStep() const { return kFrameStep; }
    // A frame step writes only a fraction strictly between 0 and 1.
    static bool appliesInStep(float fraction) { return fraction > 0; }
};

}  // namespace framework
