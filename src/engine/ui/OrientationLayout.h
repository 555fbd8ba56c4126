// Places widgets one way on a portrait screen and another on a landscape one, and again whenever
// the screen turns (a window resized across the square): one authored scene reads well both ways.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Screen.h"
#include "engine/core/Weak.h"

namespace engine {

class UiRect;

// Where a widget goes: as UiRect::Place takes it, in reference pixels.
struct Placement {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 size;
    Vec2 offset;
};

class OrientationLayout : public Component {
  public:
    // Places the widget now for the current orientation, and from then on at each turn.
    void Add(UiRect& rect, Placement portrait, Placement landscape);

  protected:
    void OnUpdate() override;

  private:
    struct Entry {
        Weak<UiRect> rect;
        Placement portrait;
        Placement landscape;
    };
    void Apply(const Entry& entry, Orientation orientation) const;

    std::vector<Entry> entries_;
    Orientation applied_ = Orientation::Portrait;
};

}  // namespace engine
