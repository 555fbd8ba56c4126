// The leaderboard: the participant's points per game, total, rank and vouchers won, and the
// table of top scorers. It is also where the device's counters are brought back in line with
// the server: the per-game scores received overwrite the six counters and the hub's total.
// Each reply writes its own labels when it arrives; a failed one writes nothing.
#pragma once

#include <optional>
#include <string>

#include "engine/core/BackKeyGate.h"
#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/net/JsonNode.h"

namespace engine {
class Label;
class SceneObject;
}  // namespace engine

namespace fairo {

struct EventReply;

class LeaderBoardHandeler : public engine::Component {
  public:
    engine::Weak<engine::Label> userName;
    engine::Weak<engine::Label> Rank;
    engine::Weak<engine::Label> RewardsText;
    engine::Weak<engine::Label> TriviaScoreText;
    engine::Weak<engine::Label> HeroScoreText;
    engine::Weak<engine::Label> VideoScoreText;
    engine::Weak<engine::Label> ScribbleScoreText;
    engine::Weak<engine::Label> ZadOrScoreText;
    engine::Weak<engine::Label> LuckyDrawScoreText;
    engine::Weak<engine::Label> TotalScoreText;
    engine::Weak<engine::SceneObject> QuitScreen;
    // The table rows (objects with a ScoreTableHandler), in display order.
    engine::Weak<engine::SceneObject> Container;

    int TriviaScores = 0;
    int VeduRodoScores = 0;
    int VideoBoothScores = 0;
    int ScribbleScores = 0;
    int ZadOrScores = 0;
    int LuckyDrawScores = 0;
    int userRank = 0;

    void OpenQuitScreen();
    void QuitYes();
    void QuitNo();

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    void OnMyScores(const EventReply& reply);
    void OnTopScorers(const EventReply& reply);
    void OnRewardData(const std::optional<engine::JsonNode>& reply,
                      const std::optional<std::string>& error);
    void ShowVouchersWon(double amount);

    engine::BackKeyGate backKey_;
};

}  // namespace fairo
