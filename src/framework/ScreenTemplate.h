// A screen a screen manager can create: its name and the template of its root.
#pragma once

#include <string>

#include "engine/core/Scene.h"

namespace framework {

struct ScreenTemplate {
    std::string _name;
    engine::Template _template;
};

}  // namespace framework
