/*
 * Appends organisers' actions to the audit_log table and reads the latest back, with the account's
 * address joined in.
 */
#include "store/AuditLog.h"

namespace fairo::server {

void AuditLog::Add(Database& db, std::int64_t organiserId, std::string_view action,
                   std::string_view detail, std::int64_t now) {
    db.Run("INSERT INTO audit_log (account_id, action, detail, at) VALUES (?, ?, ?, ?)",
           {organiserId, std::string(action), std::string(detail), now});
}

std::vector<AuditEntry> AuditLog::Recent(Database& db, int count) {
    std::vector<AuditEntry> entries;
    // Ids give the order, so entries of the same second still come newest first. The address is
    // the one the account has now, not a copy from the time of the change.
    for (const DbRow& row :
         db.Query("SELECT l.id, a.email, l.action, l.detail, l.at FROM audit_log l "
                  "JOIN accounts a ON a.id = l.account_id ORDER BY l.id DESC LIMIT ?",
                  {std::int64_t{count}})) {
        entries.push_back(
            {AsInt(row[0]), AsText(row[1]), AsText(row[2]), AsText(row[3]), AsInt(row[4])});
    }
    return entries;
}

}  // namespace fairo::server
