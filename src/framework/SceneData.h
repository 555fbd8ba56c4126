// A scene the director can show: its name and the template of its root.
#pragma once

#include <string>

#include "engine/core/Scene.h"

namespace framework {

struct SceneData {
    std::string _sceneName;
    engine::Template _sceneTemplate;
};

}  // namespace framework
