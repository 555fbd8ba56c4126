// A picture item of a framework screen.
#pragma once

#include "framework/GUIItem.h"

namespace framework {

class GUIItemImage : public GUIItem {
  protected:
    void OnStart() override { meGUIItemType = eGUI_ITEM_TYPE::Image; }
    void OnUpdate() override { updateViewport(); }
};

}  // namespace framework
