/*
 * Keeps the event's first day in the settings table and works out which event day a moment falls
 * on. The date is stored as the text FormatDate writes and read back through ParseDate, so those
 * two must agree on the form. Day turns the time into a local calendar date before it counts, so
 * the number changes at local midnight.
 */
#include "store/EventSchedule.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace fairo::server {

std::optional<std::chrono::year_month_day> EventSchedule::Start(Database& db) {
    const auto rows = db.Query("SELECT value FROM settings WHERE key = 'event_start'");
    if (rows.empty()) {
        return std::nullopt;
    }
    return ParseDate(AsText(rows.front()[0]));
}

void EventSchedule::SetStart(Database& db, std::chrono::year_month_day first) {
    db.Run(
        "INSERT INTO settings (key, value) VALUES ('event_start', ?) "
        "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
        {FormatDate(first)});
}

std::chrono::year_month_day EventSchedule::LocalDate(TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    // std::tm counts years from 1900 and months from 0: 4 March 2025 arrives as 125, 2 and 4.
    return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

int EventSchedule::Day(std::chrono::year_month_day first, TimePoint now) {
    // Subtracts dates, not times, so days of 23 or 25 hours do no harm. With a first day of 3
    // March, any time on 3 March gives 1, 5 March gives 3 and 2 March gives 0.
    const auto days = std::chrono::sys_days{LocalDate(now)} - std::chrono::sys_days{first};
    return static_cast<int>(days.count()) + 1;
}

std::optional<std::chrono::year_month_day> EventSchedule::ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    auto number = [&](std::size_t at, std::size_t length) -> std::optional<int> {
        int value = 0;
        const char* begin = text.data() + at;
        const auto [end, error] = std::from_chars(begin, begin + length, value);
        // from_chars stops at the first character that is not a digit without reporting an error,
        // so the end is checked as well; otherwise "1x" would read as 1.
        if (error != std::errc{} || end != begin + length) {
            return std::nullopt;
        }
        return value;
    };
    const auto year = number(0, 4);
    const auto month = number(5, 2);
    const auto day = number(8, 2);
    if (!year || !month || !day) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{*year},
                                           std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    // Turns away dates whose parts parse but which the calendar lacks, such as 2025-02-30.
    if (!date.ok()) {
        return std::nullopt;
    }
    return date;
}

std::string EventSchedule::FormatDate(std::chrono::year_month_day date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

}  // namespace fairo::server
