// Keeps a camera's view no wider than `widestRatio` (width over height): on a wider screen its
// viewport narrows to the middle of the screen, with bars at the sides. A world authored for a
// tall view then never shows the places where it is not built (obstacles appearing from
// nowhere, pieces parked out of sight). Follows the window as it is resized.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class WidestViewport : public Component {
  public:
    float widestRatio = 1.5f;

  protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace engine
