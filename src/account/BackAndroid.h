// The back key on a screen other than the hub: loads the scene named by `ParentLeveleName`, or
// quits the app when that name is "Quit".
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace fairo {

class BackAndroid : public engine::Component {
  public:
    std::string ParentLeveleName;

  protected:
    void OnUpdate() override;
};

}  // namespace fairo
