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
    auto pulled = [this](float value) {
        return (value - 0.5f) * mfResMultiplier + 0.5f;
    };
    if (screen.GetOrientation() == engine::Orientation::Portrait) {
        mfResMultiplier = mfCurrentResolution / mfDefaultResolution;
        if (_alignCenterAccordingToScreen) {
            position.y = pulled(position.y);
            _EndPos.y = pulled(_EndPos.y);
        }
        if (_adjustSizeAccordingToScreen) {
            _StartScale.y *= mfResMultiplier;
            _EndScale.y *= mfResMultiplier;
        }
    } else {
        mfResMultiplier = mfDefaultResolution / mfCurrentResolution;
        if (_alignCenterAccordingToScreen) {
            position.x = pulled(position.x);
            _EndPos.x = pulled(_EndPos.x);
        }
        if (_adjustSizeAccordingToScreen) {
            _StartScale.x *= mfResMultiplier;
            _EndScale.x *= mfResMultiplier;
        }
    }
    transform.SetPosition(WorldFromScreen(Object(), position));
}

void MenuItemAnimBase::startAfterDelay(callBack callback) {
    stopAllActions();
    ScaleItem(Object(), _StartScale);
    onCallBack = std::move(callback);
    mAnimObj = CallAfterDelay(Object(), &Object(), "BeginAnim Delay", _InitialStartDelay, [this] {
                   beginEntryAnimation();
               }).Handle();
}

void MenuItemAnimBase::beginEntryAnimation() {
    stopAllActions();
    engine::SceneObject& item = Object();
    ShowItemElements(item, true);
    ColorItemElements(item, _StartColor);
    if (_actionType == EaseActionType::EaseNone) {
        PlaceItem(item, _EndPos, _EndScale);
        ColorItemElements(item, _EndColor);
        beginAnimationFinished();
        return;
    }
    mAnimObj = ChangeItemPose(item, &item, "BeginAnimation " + item.Name(),
                              {_EndPos, _EndScale, _EndColor}, _duration, _actionType, _easeType,
                              [this] { beginAnimationFinished(); })
                   .Handle();
}

void MenuItemAnimBase::beginAnimationFinished() {
    stopAllActions();
    if (onCallBack)
        onCallBack(Object());
}

void MenuItemAnimBase::stopAllActions() {
    StopHolder(mAnimObj);
}

}  // namespace framework
