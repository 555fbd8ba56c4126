// Hides its object 2 s after each time it is shown: a notice that goes by itself.
#pragma once

#include "engine/core/Component.h"

namespace framework {

class SelfDeactive : public engine::Component {
  public:
    static constexpr float kShownSeconds = 2;

    void deactive();

  protected:
    void OnEnable() override;
};

}  // namespace framework
