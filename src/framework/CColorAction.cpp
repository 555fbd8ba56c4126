#include "framework/CColorAction.h"

#include "framework/StraightLine.h"

namespace framework {

void CColorAction::configure(engine::Color pEndColor, float pDuration) {
    _DestinationColor = Vec4::From(pEndColor);
    _duration = pDuration;
}

void CColorAction::runAction() {
    engine::Color start;
    if (!readColor(start)) {
        logMissingTarget();
        return;
    }
    _StartColor = Vec4::From(start);
    meState = ActionState::ActionRun;
    mfRate = 1 / _duration;
    mfDistanceMagnitude = lineBetween(_StartColor, _DestinationColor, mvNormalized);
    mfMagnitudeDisplacement = 0;
}

void CColorAction::OnUpdate() {
    if (!_SelfUpdate || !running())
        return;
    mfMagnitudeDisplacement = advanced(mfMagnitudeDisplacement, kFrameStep, mfRate);
    if (mfMagnitudeDisplacement >= 1) {
        apply(_DestinationColor);
        finish();
    } else if (mfMagnitudeDisplacement > 0) {
        setCompletion(mfMagnitudeDisplacement);
    }
}

void CColorAction::setCompletion(float completion) {
    mfMagnitudeDisplacement = completion;
    if (mfDistanceMagnitude > 0)
        apply(pointOnLine(_StartColor, _DestinationColor, mvNormalized, mfDistanceMagnitude,
                          completion));
}

void CColorAction::apply(Vec4 color) {
    mvColor4d = color;
    mColor = color.ToColor();
    writeColor(mColor);
}

}  // namespace framework
