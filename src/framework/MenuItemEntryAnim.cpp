/*
 * Settles an entry's visibility, layout and colours before the base class takes over.
 */
#include "framework/MenuItemEntryAnim.h"

#include "framework/ItemAnimationSteps.h"

namespace framework {

void MenuItemEntryAnim::beginAnimationWithCallBack(callBack callback) {
    ShowItemElements(Object(), _VisibleOnStart);
    adaptToScreen();
    if (_FadeIn)
        _StartColor = engine::Color::Clear();
    // _textColor replaces whatever _EndColor held, fading or not.
    _EndColor = _textColor;
    startAfterDelay(std::move(callback));
}

}  // namespace framework
