// The pictures of one booth entry's states on the hub map. The map shows `LevelLocked`, the
// booth's lock mark, exactly while the booth is locked; the others are scene data that its
// behaviour does not read.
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
