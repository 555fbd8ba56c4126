// One booth of the hub map. `LevelObject` is the booth's highlight: shown while its popup is
// open, and its bounds are the booth's tap area. `LevelIndex` picks the popup (index minus 3).
// Only `LevelObject`, `LevelIndex`, `unlocked` and the lock mark of `levelSettings` drive
// behaviour; the rest is scene data.
#pragma once

#include "account/LevelSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Weak.h"

namespace fairo {

struct LevelList {
    engine::Weak<engine::SceneObject> LevelObject;
    engine::Weak<engine::SceneObject> Stats;
    int LevelIndex = 0;
    bool unlocked = false;
    bool isFinished = false;
    int starsCount = 0;
    LevelSettings levelSettings;
};

}  // namespace fairo
