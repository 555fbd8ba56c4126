// The fair's five days, from a first day stored with the data. Days follow the server's local
// calendar: day 1 is the first day, day 6 or more is after the event, 0 or less before it.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "Clock.h"
#include "db/Database.h"

namespace fairo::server {

class EventSchedule {
  public:
    static constexpr int kDays = 5;

    static std::optional<std::chrono::year_month_day> Start(Database& db);
    static void SetStart(Database& db, std::chrono::year_month_day first);

    static std::chrono::year_month_day LocalDate(TimePoint time);
    static int Day(std::chrono::year_month_day first, TimePoint now);

    // "YYYY-MM-DD"; none when the text is not a valid date in that form.
    static std::optional<std::chrono::year_month_day> ParseDate(std::string_view text);
    static std::string FormatDate(std::chrono::year_month_day date);
};

}  // namespace fairo::server
