// One row of the leaderboard's table of top scorers.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace engine {
class Label;
}

namespace fairo {

class ScoreTableHandler : public engine::Component {
  public:
    engine::Weak<engine::Label> userName;
    engine::Weak<engine::Label> Score;

    // Empty texts clear the row.
    void Show(std::string name, std::string score);
};

}  // namespace fairo
