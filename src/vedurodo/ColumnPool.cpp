/*
 * Makes the obstacle pairs once, then moves them in rotation while the run lasts.
 */
#include "vedurodo/ColumnPool.h"

#include "engine/core/Runtime.h"
#include "vedurodo/GameControl.h"

namespace fairo {

void ColumnPool::OnStart() {
    timeSinceLastSpawned = 0;
    for (int i = 0; i < columnPoolSize; ++i) {
        engine::SceneObject& pair =
            GetScene().Instantiate(columnTemplate, {objectPoolPosition.x, objectPoolPosition.y, 0});
        columns.push_back(pair.Handle());
    }
}

void ColumnPool::OnUpdate() {
    engine::Runtime& runtime = GetRuntime();
    // The spawning clock starts with the run, not with the scene.
    if (GameControl::instance && !GameControl::instance->runStarted)
        return;
    timeSinceLastSpawned += runtime.GetClock().DeltaTime();
    const bool over = GameControl::instance && GameControl::instance->gameOver;
    // The clock restarts from zero at each move, and after game over no pair is moved.
    if (over || timeSinceLastSpawned < spawnRate || columns.empty())
        return;
    timeSinceLastSpawned = 0;
    const float spawnYPosition = runtime.GetRandom().Range(columnMin, columnMax);
    if (engine::SceneObject* pair = columns[currentColumn].Get())
        pair->GetTransform().SetPosition({spawnXPosition, spawnYPosition, 0});
    // With five pairs and 3 seconds between moves, a pair returns after 15 seconds; at 1.5 units a
    // second it has gone from 20 to -2.5 by then.
    ++currentColumn;
    if (currentColumn >= columnPoolSize)
        currentColumn = 0;
}

}  // namespace fairo
