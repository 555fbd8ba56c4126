// The official scores: one value per account and game, and each account's sum of them, which
// decides the ranking. A submission replaces the game's value (the game's own total or its
// last match), except for Vedu Rodo, whose value is the best run: a lower run leaves it. Every
// submission is also kept as it came, in order (score_events). Organisers are not ranked.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/Database.h"

namespace fairo::server {

// Games by their number on the wire (1 to 6) less one, named as replies name them.
inline constexpr std::array<std::string_view, 6> kGameNames = {"Trivia",   "VeduRodo", "VideoBooth",
                                                               "Scribble", "Zador",    "LuckyDraw"};

struct RankedTotal {
    std::string name;
    std::int64_t total = 0;
};

class Scores {
  public:
    // game is the wire number, 1 to 6.
    static constexpr int kVeduRodo = 2;
    static void Set(Database& db, std::int64_t accountId, int game, std::int64_t value,
                    std::int64_t now);
    // The id of the newest submission, 0 before the first: it changes with every score.
    static std::int64_t NewestEvent(Database& db);
    static std::array<std::int64_t, 6> ForAccount(Database& db, std::int64_t accountId);
    // 1 + the number of accounts with a strictly higher total.
    static std::int64_t Rank(Database& db, std::int64_t accountId);
    static std::vector<RankedTotal> Top(Database& db, int count);
    // The `count` best of one game (wire number), best first.
    static std::vector<RankedTotal> TopOfGame(Database& db, int game, int count);
    // The sum of every account's total.
    static std::int64_t GrandTotal(Database& db);
};

}  // namespace fairo::server
