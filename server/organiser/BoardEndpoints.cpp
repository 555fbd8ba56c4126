// The organisers' live leaderboard and the audit log.
#include "api/ApiCall.h"
#include "organiser/OrganiserApi.h"
#include "store/AuditLog.h"
#include "store/Scores.h"

namespace fairo::server {

namespace {

constexpr int kTopScorers = 10;
constexpr int kGameLeaders = 3;
constexpr int kAuditEntries = 200;

// Keeps the order of the entries, so a place in the array is the rank. No entries give an empty
// array, not null.
nlohmann::json Ranked(const std::vector<RankedTotal>& entries) {
    nlohmann::json ranked = nlohmann::json::array();
    for (const RankedTotal& entry : entries) {
        ranked.push_back({{"name", entry.name}, {"score", entry.total}});
    }
    return ranked;
}

// Builds the view for both the plain reply and the live feed, so the page gets the same shape from
// either.
nlohmann::json LeaderboardJson(Database& db) {
    nlohmann::json games = nlohmann::json::array();
    // Games are numbered from 1 in the store and from 0 in kGameNames: index 0 asks for game 1.
    for (std::size_t game = 0; game < kGameNames.size(); ++game) {
        games.push_back(
            {{"game", kGameNames[game]},
             {"leaders", Ranked(Scores::TopOfGame(db, static_cast<int>(game) + 1, kGameLeaders))}});
    }
    return {{"total", Scores::GrandTotal(db)},
            {"top", Ranked(Scores::Top(db, kTopScorers))},
            {"games", games},
            {"version", Scores::NewestEvent(db)}};
}

}  // namespace

std::int64_t OrganiserApi::LeaderboardVersion(Database& db) {
    return Scores::NewestEvent(db);
}

std::string OrganiserApi::LeaderboardView(Database& db) {
    // An indent of -1 puts everything on one line, as an event's data line needs. The replace
    // handler swaps invalid UTF-8 in a name for U+FFFD, where the default would throw.
    return LeaderboardJson(db).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void OrganiserApi::Leaderboard(const CallPtr& call) {
    call->Ok({{"data", reads_.With(LeaderboardJson)}});
}

void OrganiserApi::Live(const CallPtr& call) {
    // Sends the opening reply; the feed's thread writes the events afterwards.
    call->Send(leaderboard_.Open());
}

void OrganiserApi::AuditEntries(const CallPtr& call) {
    // Just the query runs inside With; the JSON is built from the entries it returned.
    const auto entries =
        reads_.With([](Database& db) { return AuditLog::Recent(db, kAuditEntries); });
    nlohmann::json data = nlohmann::json::array();
    for (const AuditEntry& entry : entries) {
        data.push_back({{"id", entry.id},
                        {"organiser", entry.organiser},
                        {"action", entry.action},
                        {"detail", entry.detail},
                        {"at", entry.at}});
    }
    call->Ok({{"data", data}});
}

}  // namespace fairo::server
