/*
 * Stores chat lines per channel in one table and keeps each channel short by trimming on every
 * Add. Order within a channel follows the row ids, while Prune and the `since` limit of Last go by
 * the time sent.
 */
#include "store/ChatHistory.h"

#include <algorithm>

namespace fairo::server {

std::int64_t ChatHistory::Add(Database& db, std::string_view channel, const ChatLine& line,
                              std::int64_t keep) {
    const auto added = db.Query(
        "INSERT INTO chat_lines (channel, account_id, sender, text, sent_at) "
        "VALUES (?, ?, ?, ?, ?) RETURNING id",
        {std::string(channel), line.account, line.from, line.text, line.time});
    // Runs after the insert, so the new line counts towards `keep`. With ids 1 to 5 and `keep` 3,
    // the subquery skips 5, 4 and 3 and finds 2, so 1 and 2 go. With no more than `keep` lines it
    // finds nothing and no row is deleted.
    db.Run(
        "DELETE FROM chat_lines WHERE channel = ?1 AND id <= (SELECT id FROM chat_lines "
        "WHERE channel = ?1 ORDER BY id DESC LIMIT 1 OFFSET ?2)",
        {std::string(channel), keep});
    return AsInt(added.at(0)[0]);
}

std::vector<ChatLine> ChatHistory::Last(Database& db, std::string_view channel, std::int64_t count,
                                        std::int64_t since) {
    const auto rows = db.Query(
        "SELECT id, account_id, sender, text, sent_at FROM chat_lines "
        "WHERE channel = ? AND sent_at >= ? ORDER BY id DESC LIMIT ?",
        {std::string(channel), since, count});
    std::vector<ChatLine> lines;
    for (const DbRow& row : rows) {
        lines.push_back(
            {AsInt(row[0]), AsInt(row[1]), AsText(row[2]), AsText(row[3]), AsInt(row[4])});
    }
    // The query takes the newest first so that LIMIT cuts off the old ones; callers get them in
    // reading order.
    std::reverse(lines.begin(), lines.end());
    return lines;
}

std::int64_t ChatHistory::Prune(Database& db, std::int64_t before) {
    return db.Run("DELETE FROM chat_lines WHERE sent_at < ?", {before});
}

}  // namespace fairo::server
