// One registration with the touch dispatcher, on the dispatcher's own object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "framework/TouchHandlerDelegate.h"

namespace framework {

class TouchHandlerObject : public engine::Component {
  public:
    engine::Weak<TouchHandlerDelegate> _delegate;
};

}  // namespace framework
