#include "store/Sessions.h"

namespace fairo::server {

void Sessions::Add(Database& db, const std::string& tokenHash, std::int64_t accountId,
                   std::int64_t now) {
    db.Run("INSERT INTO tokens (hash, account_id, created_at) VALUES (?, ?, ?)",
           {tokenHash, accountId, now});
}

std::optional<std::int64_t> Sessions::Find(Database& db, const std::string& tokenHash) {
    const auto rows = db.Query("SELECT account_id FROM tokens WHERE hash = ?", {tokenHash});
    if (rows.empty()) {
        return std::nullopt;
    }
    return AsInt(rows.front()[0]);
}

void Sessions::Revoke(Database& db, const std::string& tokenHash) {
    db.Run("DELETE FROM tokens WHERE hash = ?", {tokenHash});
}

void Sessions::RevokeAll(Database& db, std::int64_t accountId) {
    db.Run("DELETE FROM tokens WHERE account_id = ?", {accountId});
}

}  // namespace fairo::server
