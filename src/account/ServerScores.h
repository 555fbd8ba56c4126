// The participant's scores as the event server keeps them (the own-scores reply), and what
// they leave on the device: the six per-game counters overwritten with them and
// "TotalScoreText" their sum. The leaderboard and the hub bring the device in line this way.
#pragma once

#include <array>
#include <optional>

#include "account/AccountStore.h"
#include "account/EventReply.h"
#include "account/Games.h"

namespace fairo {

struct ServerScores {
    // By `Games` value; a game the reply does not name is 0.
    std::array<int, kGameCount> scores{};
    // "user_rank"."rank"; 0 when absent.
    int rank = 0;

    int Total() const { return TotalScore(scores); }
};

// The scores of a reply that succeeded, or none. Names are compared exactly ("ZadOr" is not
// "Zador"); a later element with the same name overrides an earlier one.
std::optional<ServerScores> ReadServerScores(const EventReply& reply);

// Writes each game's counter, then the total.
void StoreServerScores(AccountStore& store, const ServerScores& server);

}  // namespace fairo
