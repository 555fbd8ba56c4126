// A named template: a screen of a screen manager, or a scene root of the director.
#pragma once

#include <string>

#include "engine/core/Scene.h"

namespace framework {

struct ScreenTemplate {
    std::string _name;
    engine::Template _template;
};

}  // namespace framework
