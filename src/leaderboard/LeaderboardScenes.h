// The scenes "LeaderBoard" and "Daily Rewards". The voucher screen's maintenance controls
// ("DebugDays", "ClearAll") rewrite claim records, so they are built only when asked for, as a
// developer setting of the app.
#pragma once

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace fairo {

void BuildLeaderBoardScene(engine::Scene& scene);
void BuildDailyRewardsScene(engine::Scene& scene, bool maintenanceControls);
void RegisterLeaderboardScenes(engine::Runtime& runtime, bool maintenanceControls);

}  // namespace fairo
