// Throws the 2D body of its object once, by a swipe of the first touch: the faster and longer
// the swipe, the harder the throw, in the swipe's direction.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace fairo {

class SwipeScript : public engine::Component {
  public:
    engine::Vec2 startPos;
    engine::Vec2 endPos;
    engine::Vec2 direction;
    float touchTimeStart = 0;
    float touchTimeFinish = 0;
    float timeInterval = 0;
    bool throwAllowed = true;
    float throwForse = 0.3f;

  protected:
    void OnUpdate() override;
};

}  // namespace fairo
