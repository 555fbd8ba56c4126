/*
 * Works out the organisers' chart figures from raw event rows. Points replays every score
 * submission in order and counts the change each one made, while SignInsPerHour sorts the rows
 * left by NoteSignIn into local hours.
 */
#include "store/Figures.h"

#include <ctime>
#include <map>
#include <utility>

#include "store/Scores.h"

namespace fairo::server {

namespace {

// The Unix second of local midnight beginning `date`.
std::int64_t LocalMidnight(std::chrono::year_month_day date) {
    std::tm local{};
    local.tm_year = static_cast<int>(date.year()) - 1900;
    local.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    local.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    // Leaves it to mktime to decide whether summer time applies on that date.
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

TimePoint AtSecond(std::int64_t seconds) {
    return TimePoint{std::chrono::seconds(seconds)};
}

}  // namespace

void Figures::NoteSignIn(Database& db, std::int64_t accountId, std::int64_t now) {
    db.Run("INSERT INTO sign_ins (account_id, at) VALUES (?, ?)", {accountId, now});
}

PointsByGameAndDay Figures::Points(Database& db, std::chrono::year_month_day firstDay) {
    PointsByGameAndDay points{};
    // The running score by account and game, starting at 0 when a pair is first seen.
    std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> scores;
    for (const DbRow& row :
         db.Query("SELECT account_id, game, value, at FROM score_events ORDER BY id")) {
        const std::int64_t game = AsInt(row[1]);
        const std::int64_t value = AsInt(row[2]);
        if (game < 1 || game > static_cast<std::int64_t>(points.size())) {
            continue;
        }
        std::int64_t& score = scores[{AsInt(row[0]), game}];
        // The same rule as Scores::Set. Submissions of 50, 30 and 80 count as +50, 0 and +30 for
        // Vedu Rodo, but as +50, -20 and +50 for another game.
        const std::int64_t next = game == Scores::kVeduRodo ? std::max(score, value) : value;
        const int day = EventSchedule::Day(firstDay, AtSecond(AsInt(row[3])));
        if (day >= 1 && day <= EventSchedule::kDays) {
            points[static_cast<std::size_t>(game - 1)][static_cast<std::size_t>(day - 1)] +=
                next - score;
        }
        // Kept up to date for submissions outside the event days too, so the first one on day 1
        // counts only its difference from what came before.
        score = next;
    }
    return points;
}

std::array<std::int64_t, 24> Figures::SignInsPerHour(Database& db,
                                                     std::chrono::year_month_day date) {
    std::array<std::int64_t, 24> hours{};
    const std::int64_t from = LocalMidnight(date);
    // Steps by calendar date rather than by 86400 seconds, since a day on which the clocks change
    // has 23 or 25 hours.
    const std::int64_t to = LocalMidnight(
        std::chrono::year_month_day{std::chrono::sys_days{date} + std::chrono::days{1}});
    for (const DbRow& row :
         db.Query("SELECT at FROM sign_ins WHERE at >= ? AND at < ?", {from, to})) {
        const std::time_t at = static_cast<std::time_t>(AsInt(row[0]));
        std::tm local{};
        localtime_r(&at, &local);
        ++hours[static_cast<std::size_t>(local.tm_hour)];
    }
    return hours;
}

}  // namespace fairo::server
