/*
 * Stores password-reset codes by hash, looks them up and uses them up. Each call is given the
 * current time, and a code is live only while expires_at is greater than it; the clean-up in Add
 * tests the exact opposite.
 */
#include "store/ResetCodes.h"

namespace fairo::server {

bool ResetCodes::Add(Database& db, std::int64_t accountId, const std::string& codeHash,
                     std::int64_t expiresAt, std::int64_t now) {
    // Must come before the insert: an expired code with the same hash would otherwise conflict
    // with the new one and make Add answer false.
    db.Run("DELETE FROM reset_codes WHERE expires_at <= ?", {now});
    return db.Run(
               "INSERT INTO reset_codes (code_hash, account_id, expires_at) VALUES (?, ?, ?) "
               "ON CONFLICT DO NOTHING",
               {codeHash, accountId, expiresAt}) == 1;
}

std::optional<std::int64_t> ResetCodes::FindLive(Database& db, const std::string& codeHash,
                                                 std::int64_t now) {
    const auto rows =
        db.Query("SELECT account_id FROM reset_codes WHERE code_hash = ? AND expires_at > ?",
                 {codeHash, now});
    if (rows.empty()) {
        return std::nullopt;
    }
    return AsInt(rows.front()[0]);
}

std::optional<std::int64_t> ResetCodes::Consume(Database& db, const std::string& codeHash,
                                                std::int64_t now) {
    // An expired or unknown code gives none and deletes nothing.
    const auto account = FindLive(db, codeHash, now);
    if (account) {
        db.Run("DELETE FROM reset_codes WHERE account_id = ?", {*account});
    }
    return account;
}

}  // namespace fairo::server
