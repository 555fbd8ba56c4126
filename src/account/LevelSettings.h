// The pictures of one booth entry's states on the hub map. Scene data: the map's behaviour
// does not read them.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/Weak.h"

namespace fairo {

struct LevelSettings {
    engine::Weak<engine::SceneObject> LevelUnlocked;
    engine::Weak<engine::SceneObject> LevelLocked;
    engine::Weak<engine::SceneObject> OneStar;
    engine::Weak<engine::SceneObject> TwoStars;
    engine::Weak<engine::SceneObject> ThreeStars;
};

}  // namespace fairo
