// The demo's paged screen: three pages of levels side by side, dragged sideways with the
// finger; choosing a level writes it into the status line, and the page row and the page line
// show where the screen is.
#pragma once

#include "framework/ScrollAndPaging.h"

namespace framework::demo {

class LevelPagesScreen : public ScrollAndPaging {
  public:
    void OnSelectedEvent(GUIItem& item) override;

  protected:
    void OnUpdate() override;
};

}  // namespace framework::demo
