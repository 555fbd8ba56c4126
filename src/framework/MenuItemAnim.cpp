/*
 * Runs a menu item's entry and exit, each as a delay followed by a change between the start and
 * end settings and then a callback. The phases share `mAnimObj` for their holder, and the previous
 * holder is stopped before a new one is stored, so that two phases do not work on the item at
 * once.
 */
#include "framework/MenuItemAnim.h"

#include "engine/core/Runtime.h"
#include "engine/ui/GuiText.h"
#include "engine/ui/GuiTexture.h"
#include "framework/ItemAnimationSteps.h"

namespace framework {

// The holders are children of the item, so that an item destroyed mid-animation takes its
// running actions, and their calls back into this component, with it.

void MenuItemAnim::beginAnimationWithCallBack(callBack callback) {
    ShowItemElements(Object(), _VisibleOnStart);
    ScaleItem(Object(), _StartScale);
    onEnterCallBack = std::move(callback);
    stopAllActions();
    mAnimObj = CallAfterDelay(Object(), &Object(), "BeginAnim Delay", _InitialStartDelay, [this] {
                   beginEntryAnimation();
               }).Handle();
}

void MenuItemAnim::beginEntryAnimation() {
    engine::SceneObject& item = Object();
    // Fading in overwrites the configured colours for good, so a later reverse also returns to the
    // clear start colour.
    if (_FadeIn) {
        _StartColor = engine::Color::Clear();
        _EndColor = {0.5f, 0.5f, 0.5f, 1};
    }
    PlaceItem(item, _StartPos, _StartScale);
    // Comes after the fade colours, so a text ends white either way, whatever `_EndColor` was set
    // to.
    if (item.GetComponent<engine::GuiText>())
        _EndColor = engine::Color::White();
    AnimateItemTo(item, mAnimObj, "BeginAnimation " + item.Name(), _StartColor,
                  {_EndPos, _EndScale, _EndColor}, _duration, _actionType, _easeType,
                  [this] { beginAnimationFinished(); });
}

void MenuItemAnim::beginAnimationFinished() {
    // Stopped first, so that a reverse started by the callback keeps running.
    stopAllActions();
    if (onEnterCallBack)
        onEnterCallBack();
}

void MenuItemAnim::beginReverseAnimationWithCallBack(callBack callback) {
    onExitCallBack = std::move(callback);
    // Puts the item at its end scale even if the entry animation was cut short; position and
    // colour are left alone until the delay is over.
    ScaleItem(Object(), _EndScale);
    stopAllActions();
    mAnimObj = CallAfterDelay(Object(), &Object(), "ReverseAnim Delay", _InitialExitDelay, [this] {
                   reverseAnimation();
               }).Handle();
}

void MenuItemAnim::reverseAnimation() {
    stopAllActions();
    engine::SceneObject& item = Object();
    if (_actionType == EaseActionType::EaseNone) {
        if (auto* picture = item.GetComponent<engine::GuiTexture>())
            picture->SetColor(_StartColor);
        if (_VisibleOnStart)
            showPicture(false);
        reverseAnimationFinished();
        return;
    }
    mAnimObj =
        ChangeItemPose(item, &item, "ReverseAnim", {_StartPos, _StartScale, _StartColor}, _duration,
                       _actionType, _easeType, [this] { reverseAnimationFinished(); })
            .Handle();
}

void MenuItemAnim::reverseAnimationFinished() {
    // Stopping comes before the callback, so an entry animation that the callback starts is not
    // stopped by this method.
    stopAllActions();
    if (_VisibleOnStart)
        showPicture(true);
    if (onExitCallBack)
        onExitCallBack();
}

void MenuItemAnim::showPicture(bool visible) {
    if (auto* picture = Object().GetComponent<engine::GuiTexture>())
        picture->SetEnabled(visible);
}

void MenuItemAnim::stopAllActions() {
    StopHolder(mAnimObj);
}

}  // namespace framework
