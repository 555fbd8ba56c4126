// One of two side-by-side segments of ground or background: once it has scrolled a whole
// length past the origin it jumps two lengths right, in front of the other segment.
#pragma once

#include "engine/core/Component.h"

namespace fairo {

class RepeatingBackground : public engine::Component {
  public:
    // The width of the segment's box collider.
    float groundHorizontalLength = 0;

  protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace fairo
