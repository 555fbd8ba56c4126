/*
 * Keeps the organisers' sign-in sessions by the hash of their id. Add stores a session and Find
 * answers it while it is live. NoteUse moves the idle limit forward and Remove ends the session.
 */
#include "store/OrganiserSessions.h"

namespace fairo::server {

void OrganiserSessions::Add(Database& db, const std::string& idHash, std::int64_t accountId,
                            const std::string& csrfToken, std::int64_t now,
                            const SessionPolicy& policy) {
    // The exact opposite of the test in Find: what this deletes, Find would no longer answer. With
    // an idle expiry of 43200 seconds and `now` at 100000, a session last used at 56800 or earlier
    // is expired.
    db.Run(
        "DELETE FROM organiser_sessions WHERE account_id = ? AND (created_at <= ? OR used_at <= ?)",
        {accountId, now - policy.lifetime.count(), now - policy.idleExpiry.count()});
    db.Run(
        "INSERT INTO organiser_sessions (hash, account_id, csrf_token, created_at, used_at) "
        "VALUES (?, ?, ?, ?, ?)",
        {idHash, accountId, csrfToken, now, now});
}

std::optional<OrganiserSession> OrganiserSessions::Find(Database& db, const std::string& idHash,
                                                        std::int64_t now,
                                                        const SessionPolicy& policy) {
    // The account is checked on every lookup, so disabling it or changing its role shuts its open
    // sessions at once.
    const auto rows = db.Query(
        "SELECT s.account_id, s.csrf_token, s.used_at FROM organiser_sessions s "
        "JOIN accounts a ON a.id = s.account_id "
        "WHERE s.hash = ? AND s.created_at > ? AND s.used_at > ? AND a.role = 'organiser' "
        "AND a.disabled = 0",
        {idHash, now - policy.lifetime.count(), now - policy.idleExpiry.count()});
    if (rows.empty()) {
        return std::nullopt;
    }
    return OrganiserSession{AsInt(rows.front()[0]), AsText(rows.front()[1]),
                            AsInt(rows.front()[2])};
}

void OrganiserSessions::NoteUse(Database& db, const std::string& idHash, std::int64_t now) {
    // Leaves created_at alone, so use never extends the lifetime.
    db.Run("UPDATE organiser_sessions SET used_at = ? WHERE hash = ?", {now, idHash});
}

void OrganiserSessions::Remove(Database& db, const std::string& idHash) {
    db.Run("DELETE FROM organiser_sessions WHERE hash = ?", {idHash});
}

}  // namespace fairo::server
