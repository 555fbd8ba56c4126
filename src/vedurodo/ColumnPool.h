// Recycles a few obstacle pairs: all are made at the start and parked off screen, and every
// `spawnRate` seconds of the run (counted from its first tap) the next one in turn is moved to
// the spawn point at a random height. Nothing is destroyed.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Weak.h"

namespace fairo {

class ColumnPool : public engine::Component {
  public:
    engine::Template columnTemplate;  // one obstacle pair
    int columnPoolSize = 5;
    float spawnRate = 3.0f;   // seconds between pairs
    float columnMin = -1.0f;  // lowest and highest height of a pair
    float columnMax = 3.5f;
    engine::Vec2 objectPoolPosition{-15, -25};  // where unused pairs wait
    float spawnXPosition = 20.0f;

    std::vector<engine::Weak<engine::SceneObject>> columns;
    int currentColumn = 0;  // the pair to move next
    float timeSinceLastSpawned = 0;

  protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace fairo
