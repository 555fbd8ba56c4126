/*
 * Keeps the app's sign-in tokens by hash, with limits on age, idle time and number per account.
 * Find only reads; it returns the last noted use, and used_at moves when NoteUse is called.
 */
#include "store/Sessions.h"

namespace fairo::server {

void Sessions::Add(Database& db, const std::string& tokenHash, std::int64_t accountId,
                   std::int64_t now, const TokenPolicy& policy) {
    // Expired tokens go first, so that they take none of the places counted below.
    db.Run("DELETE FROM tokens WHERE account_id = ? AND (created_at <= ? OR used_at <= ?)",
           {accountId, now - policy.lifetime.count(), now - policy.idleExpiry.count()});
    db.Run("INSERT INTO tokens (hash, account_id, created_at, used_at) VALUES (?, ?, ?, ?)",
           {tokenHash, accountId, now, now});
    // Keeps the new token and the newest `perAccount` - 1 others: with a limit of 3, two earlier
    // ones stay. The new hash is left out of both selections, so a token created in the same
    // second cannot push it out.
    db.Run(
        "DELETE FROM tokens WHERE account_id = ?1 AND hash != ?2 AND hash NOT IN "
        "(SELECT hash FROM tokens WHERE account_id = ?1 AND hash != ?2 "
        "ORDER BY created_at DESC LIMIT ?3)",
        {accountId, tokenHash, policy.perAccount - 1});
}

std::optional<TokenUse> Sessions::Find(Database& db, const std::string& tokenHash, std::int64_t now,
                                       const TokenPolicy& policy) {
    const auto rows = db.Query(
        "SELECT account_id, used_at FROM tokens WHERE hash = ? AND created_at > ? AND used_at > ?",
        {tokenHash, now - policy.lifetime.count(), now - policy.idleExpiry.count()});
    if (rows.empty()) {
        return std::nullopt;
    }
    return TokenUse{AsInt(rows.front()[0]), AsInt(rows.front()[1])};
}

void Sessions::NoteUse(Database& db, const std::string& tokenHash, std::int64_t now) {
    db.Run("UPDATE tokens SET used_at = ? WHERE hash = ?", {now, tokenHash});
}

void Sessions::Revoke(Database& db, const std::string& tokenHash) {
    db.Run("DELETE FROM tokens WHERE hash = ?", {tokenHash});
}

void Sessions::RevokeAll(Database& db, std::int64_t accountId) {
    db.Run("DELETE FROM tokens WHERE account_id = ?", {accountId});
}

}  // namespace fairo::server
