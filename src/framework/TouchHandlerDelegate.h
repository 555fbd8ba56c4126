// A listener of the shared touch dispatcher: the primary pointer's press, its movement and its
// release, in world x and y. The base versions do nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace framework {

class TouchHandlerDelegate : public engine::Component {
  public:
    // The answer is not used by the dispatcher.
    virtual bool touchBegan(engine::Vec3 /*position*/) { return true; }
    virtual void touchMoved(engine::Vec3 /*position*/) {}
    virtual void touchEnded(engine::Vec3 /*position*/) {}
};

}  // namespace framework
