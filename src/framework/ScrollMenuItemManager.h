// A scroll-and-paging screen that logs every selection of its items.
#pragma once

#include "framework/ScrollAndPaging.h"

namespace framework {

class ScrollMenuItemManager : public ScrollAndPaging {
  public:
    void OnSelectedEvent(GUIItem& item) override;
};

}  // namespace framework
