// The organisers' page below "/organiser/": its files, and its JSON endpoints below
// "/organiser/api/". Every endpoint but the sign-in needs the session cookie of a signed-in
// organiser, and every change (every method but GET) also the session's CSRF token in the
// X-CSRF-Token header; a participant's token or password opens nothing here. Sessions live in
// the event database, so any instance answers any request. Sign-in meets the app's limits: the
// same throttle per account and client address, the same hashing queue. Every change is
// written to the audit log in the change's own transaction. Handle never throws; every reply
// goes through the responder exactly once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "api/ApiSettings.h"
#include "api/EventApi.h"
#include "db/GroupCommitter.h"
#include "db/ReadConnections.h"
#include "http/HttpRequest.h"
#include "http/HttpResponse.h"
#include "organiser/LiveFeed.h"
#include "store/OrganiserSessions.h"

namespace fairo::server {

class OrganiserApi {
  public:
    static constexpr std::string_view kPrefix = "/organiser";

    OrganiserApi(const ApiSettings& settings, EventApi& participants, ReadConnections& reads,
                 GroupCommitter& writer);

    // "/organiser", and anything below "/organiser/".
    static bool Handles(std::string_view target) {
        const std::string_view path = target.substr(0, target.find('?'));
        return path == kPrefix || (path.starts_with(kPrefix) && path[kPrefix.size()] == '/');
    }
    void Handle(const HttpRequest& request, Responder respond);
    // Ends the live feeds; call before stopping the listener's threads.
    void Stop();

  private:
    void Route(const CallPtr& call, std::string_view name);
    // The organiser's live session from the cookie (and for a change its CSRF token), or a
    // refusal (401, 403).
    bool Authorise(const CallPtr& call, bool change);
    // Writes what the call's organiser did, inside the transaction of the change.
    void Audit(Database& db, const CallPtr& call, std::string_view action, std::string_view detail);

    void SignIn(const CallPtr& call);
    void SignOut(const CallPtr& call);
    void CurrentSession(const CallPtr& call);
    void Leaderboard(const CallPtr& call);
    void Live(const CallPtr& call);
    void FindParticipants(const CallPtr& call);
    void AddParticipant(const CallPtr& call);
    void ImportParticipants(const CallPtr& call);
    void ResetPassword(const CallPtr& call);
    void DisableParticipant(const CallPtr& call);
    void AuditEntries(const CallPtr& call);

    // The live leaderboard: what moves it, and what it shows as one line of JSON.
    static std::int64_t LeaderboardVersion(Database& db);
    static std::string LeaderboardView(Database& db);

    LogSink log_;
    Clock clock_;
    SessionPolicy sessions_;
    EventApi& participants_;
    ReadConnections& reads_;
    GroupCommitter& writer_;
    LiveFeed leaderboard_;
};

}  // namespace fairo::server
