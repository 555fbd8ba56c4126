/*
 * Fits the indicator's line to the screen's shape once, at start, creates the indicator at the
 * line's first point and later places it by fraction. The positions and the template must
 * therefore be filled in before OnStart runs.
 */
#include "framework/ScrollDelegate.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace framework {

void ScrollDelegate::OnStart() {
    const engine::Screen& screen = GetRuntime().GetScreen();
    mfCurrentResolution = static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
    mfResMultiplier = mfDefaultResolution / mfCurrentResolution;
    if (_alignCenterAccordingToScreen) {
        // Scaled about the middle, 0.5: on a 16:9 screen the multiplier is 0.75, so an x of 0.9
        // becomes 0.8.
        _StartPosition.x = (_StartPosition.x - 0.5f) * mfResMultiplier + 0.5f;
        _EndPosition.x = (_EndPosition.x - 0.5f) * mfResMultiplier + 0.5f;
    }
    if (_adjustSizeAccordingToScreen) {
        engine::Vec3 scale = GetTransform().LocalScale();
        scale.x *= mfResMultiplier;
        GetTransform().SetLocalScale(scale);
    }
    // Taken after the adjustment above, so that fraction 1 lands on the adjusted end.
    mDirectionVector = _EndPosition - _StartPosition;
    if (_IndicatorTemplate) {
        // Instantiate places the template's root and keeps the rotation it was built with.
        mIndicator = GetScene().Instantiate(_IndicatorTemplate, _StartPosition).Handle();
    }
}

void ScrollDelegate::OnScrollPercentage(float fraction) {
    if (engine::SceneObject* indicator = mIndicator.Get())
        indicator->GetTransform().SetPosition(_StartPosition +
                                              mDirectionVector * std::clamp(fraction, 0.0f, 1.0f));
}

void ScrollDelegate::OnDestroy() {
    if (engine::SceneObject* indicator = mIndicator.Get())
        GetRuntime().Destroy(*indicator);
}

}  // namespace framework
