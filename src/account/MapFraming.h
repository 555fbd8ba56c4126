// Frames the hub map for the window: the view lies below the top bar, shows at least both rows
// of booths side by side, and no more than the map is wide while that leaves a few booths in
// view. Reframes when the window is resized, keeping the view's top edge where it was. Added to
// the map camera before its controls, so that they clamp to the new view.
#pragma once

#include "engine/core/Component.h"

namespace fairo {

class MapFraming : public engine::Component {
  public:
    // Reference pixels at the top of the screen that the view is kept below.
    float topBar = 0;
    // Half the view's height in world units when the window is tall enough for it.
    float halfHeight = 7;
    // Half the width, in world units, that the view always shows.
    float halfWidth = 4.8f;
    // Half the map's width: the view is no wider, unless that leaves it lower than
    // `leastHalfHeight`; a wide window then shows the ground beside the map rather than a
    // single booth.
    float mapHalfWidth = 7;
    float leastHalfHeight = 4.5f;

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    void Frame();

    int width_ = 0;
    int height_ = 0;
};

}  // namespace fairo
