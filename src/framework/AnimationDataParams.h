// One named frame animation of a sprite: its frames by atlas name, its rate and its passes.
#pragma once

#include <string>
#include <vector>

namespace framework {

struct AnimationDataParams {
    std::string _name;
    // An empty name stands for a frame left out by mistake.
    std::vector<std::string> _frameNames;
    // Frames a second for a sprite; sixtieths of a second for one pass for a frame handler.
    int _fps = 0;
    // −1 endless; n ≥ 0 plays n + 1 passes.
    int _loopCycles = 0;
};

}  // namespace framework
