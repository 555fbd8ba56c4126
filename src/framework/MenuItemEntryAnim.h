// A screen item's entry: it starts at its start scale (from transparent black when fading in)
// and arrives at its end position, scale and colour.
#pragma once

#include "framework/MenuItemAnimBase.h"

namespace framework {

class MenuItemEntryAnim : public MenuItemAnimBase {
  public:
    engine::Color _textColor = engine::Color::White();  // the colour the item ends in
    bool _FadeIn = true;

    void beginAnimationWithCallBack(callBack callback) override;
};

}  // namespace framework
