// The wind indicator's picture: the arrow's object is turned about the vertical axis (180°: the
// wind blows towards +x), and a flat picture shows that turn by pointing the other way.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace fairo {

class WindArrow : public engine::Component {
  public:
    std::string _towardsMinusX;
    std::string _towardsPlusX;

  protected:
    void OnUpdate() override;
};

}  // namespace fairo
