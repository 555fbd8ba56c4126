/*
 * Runs one timed move, scale and recolour of an item for the classes that derive from it. A start
 * adapts the layout, then waits in startAfterDelay; the end of the wait leads to
 * beginEntryAnimation, and its end to beginAnimationFinished and the callback. Delay and animation
 * share the holder mAnimObj, so stopAllActions covers both.
 */
#include "framework/MenuItemAnimBase.h"

#include "engine/core/Runtime.h"
#include "framework/GUIEditMode.h"
#include "framework/ItemAnimationSteps.h"

namespace framework {

void MenuItemAnimBase::OnCreate() {
    if (const auto* layout = Object().GetComponent<GUIEditMode>())
        mfDefaultResolution = layout->_ReferenceScreenRatio.x / layout->_ReferenceScreenRatio.y;
}

void MenuItemAnimBase::adaptToScreen() {
    const engine::Screen& screen = GetRuntime().GetScreen();
    mfCurrentResolution = static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
    engine::Transform& transform = GetTransform();
    engine::Vec3 position = ScreenFromWorld(Object(), transform.Position());
    const bool portrait = screen.GetOrientation() == engine::Orientation::Portrait;
    // With a 4:3 reference, a 16:9 landscape screen gives 1.333 / 1.778 = 0.75.
    mfResMultiplier = portrait ? mfCurrentResolution / mfDefaultResolution
                               : mfDefaultResolution / mfCurrentResolution;
    // y values in portrait, x values otherwise.
    auto adapt = [this](float& at, float& end, float& startScale, float& endScale) {
        if (_alignCenterAccordingToScreen) {
            // Positions here are fractions of the screen with 0.5 as the middle: at a factor of
            // 0.75, 0.9 becomes 0.4 × 0.75 + 0.5 = 0.8.
            at = (at - 0.5f) * mfResMultiplier + 0.5f;
            end = (end - 0.5f) * mfResMultiplier + 0.5f;
        }
        if (_adjustSizeAccordingToScreen) {
            startScale *= mfResMultiplier;
            endScale *= mfResMultiplier;
        }
    };
    if (portrait)
        adapt(position.y, _EndPos.y, _StartScale.y, _EndScale.y);
    else
        adapt(position.x, _EndPos.x, _StartScale.x, _EndScale.x);
    transform.SetPosition(WorldFromScreen(Object(), position));
}

void MenuItemAnimBase::startAfterDelay(callBack callback) {
    // A restart drops a delay that is still pending, which would otherwise begin the animation a
    // second time.
    stopAllActions();
    ScaleItem(Object(), _StartScale);
    onCallBack = std::move(callback);
    mAnimObj = CallAfterDelay(Object(), &Object(), "BeginAnim Delay", _InitialStartDelay, [this] {
                   beginEntryAnimation();
               }).Handle();
}

void MenuItemAnimBase::beginEntryAnimation() {
    AnimateItemTo(Object(), mAnimObj, "BeginAnimation " + Object().Name(), _StartColor,
                  {_EndPos, _EndScale, _EndColor}, _duration, _actionType, _easeType,
                  [this] { beginAnimationFinished(); });
}

void MenuItemAnimBase::beginAnimationFinished() {
    // Stopping comes before the callback, so an animation the callback starts on this item is not
    // stopped here.
    stopAllActions();
    if (onCallBack)
        onCallBack(Object());
}

void MenuItemAnimBase::stopAllActions() {
    StopHolder(mAnimObj);
}

}  // namespace framework
