// The figures the organisers' charts draw: points earned in each game on each event day, from
// the score submissions as they came, and sign-ins in each hour of a day, from a row that
// every app sign-in leaves.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>

#include "db/Database.h"
#include "store/EventSchedule.h"

namespace fairo::server {

// By game (wire number less one), then by event day less one.
using PointsByGameAndDay = std::array<std::array<std::int64_t, EventSchedule::kDays>, 6>;

class Figures {
  public:
    static void NoteSignIn(Database& db, std::int64_t accountId, std::int64_t now);

    // What each submission added to its game's score for its account (a Vedu Rodo run below
    // the best adds nothing, a lower score of another game takes points away), summed on the
    // event day it came; submissions outside the five days are left out.
    static PointsByGameAndDay Points(Database& db, std::chrono::year_month_day firstDay);
    // Sign-ins in each hour of `date`, by the server's local clock.
    static std::array<std::int64_t, 24> SignInsPerHour(Database& db,
                                                       std::chrono::year_month_day date);
};

}  // namespace fairo::server
