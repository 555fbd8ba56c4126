/*
 * Prepares an exit and leaves its delay and animation to the base class; without _FadeOut the
 * item's own colours stay in force.
 */
#include "framework/MenuItemExitAnim.h"

#include "framework/ItemAnimationSteps.h"

namespace framework {

void MenuItemExitAnim::beginAnimationWithCallBack(callBack callback) {
    adaptToScreen();
    stopAllActions();
    if (_FadeOut) {
        _StartColor = kHalfGrey;
        _EndColor = engine::Color::Clear();
    }
    ShowItemElements(Object(), _VisibleOnStart);
    startAfterDelay(std::move(callback));
}

}  // namespace framework
