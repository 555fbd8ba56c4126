// Sessions of the organisers' page, kept in the event database so that every instance behind a
// proxy knows them. The session id lives only in the organiser's cookie: the database holds its
// hash, so a copy of the database opens no session. Each session carries its CSRF token, which
// the page sends back with every change; on its own it opens nothing. A session ends at
// sign-out, when unused for a while and, however much it is used, at an age.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "db/Database.h"

namespace fairo::server {

struct SessionPolicy {
    std::chrono::seconds idleExpiry{std::chrono::hours(12)};
    std::chrono::seconds lifetime{std::chrono::days(7)};
};

struct OrganiserSession {
    std::int64_t accountId = 0;
    std::string csrfToken;
    std::int64_t usedAt = 0;  // last noted use, in Unix seconds
};

class OrganiserSessions {
  public:
    // Uses are noted at most this often, so checking a session seldom writes.
    static constexpr std::int64_t kUseGranularitySeconds = 60;

    // Adds the session and drops the organiser's expired ones.
    static void Add(Database& db, const std::string& idHash, std::int64_t accountId,
                    const std::string& csrfToken, std::int64_t now, const SessionPolicy& policy);
    // The live session of that hash, while its account is still an organiser's.
    static std::optional<OrganiserSession> Find(Database& db, const std::string& idHash,
                                                std::int64_t now, const SessionPolicy& policy);
    static void NoteUse(Database& db, const std::string& idHash, std::int64_t now);
    static void Remove(Database& db, const std::string& idHash);
};

}  // namespace fairo::server
