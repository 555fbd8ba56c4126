// A screen item's exit: from its start scale it leaves for its end position, scale and colour
// (from half grey to transparent black when fading out).
#pragma once

#include "framework/MenuItemAnimBase.h"

namespace framework {

class MenuItemExitAnim : public MenuItemAnimBase {
  public:
    bool _FadeOut = true;

    void beginAnimationWithCallBack(callBack callback) override;
};

}  // namespace framework
