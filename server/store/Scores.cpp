#include "store/Scores.h"

namespace fairo::server {

void Scores::Set(Database& db, std::int64_t accountId, int game, std::int64_t value) {
    db.Run(game == kVeduRodo
               ? "INSERT INTO scores (account_id, game, value) VALUES (?, ?, ?) "
                 "ON CONFLICT (account_id, game) DO UPDATE SET value = MAX(value, excluded.value)"
               : "INSERT INTO scores (account_id, game, value) VALUES (?, ?, ?) "
                 "ON CONFLICT (account_id, game) DO UPDATE SET value = excluded.value",
           {accountId, std::int64_t{game}, value});
    db.Run(
        "UPDATE accounts SET total = "
        "(SELECT COALESCE(SUM(value), 0) FROM scores WHERE account_id = ?1) WHERE id = ?1",
        {accountId});
}

std::array<std::int64_t, 6> Scores::ForAccount(Database& db, std::int64_t accountId) {
    std::array<std::int64_t, 6> values{};
    for (const DbRow& row :
         db.Query("SELECT game, value FROM scores WHERE account_id = ?", {accountId})) {
        const auto game = AsInt(row[0]);
        if (game >= 1 && game <= static_cast<std::int64_t>(values.size())) {
            values[static_cast<std::size_t>(game - 1)] = AsInt(row[1]);
        }
    }
    return values;
}

std::int64_t Scores::Rank(Database& db, std::int64_t accountId) {
    const auto rows = db.Query(
        "SELECT 1 + COUNT(*) FROM accounts "
        "WHERE total > (SELECT total FROM accounts WHERE id = ?)",
        {accountId});
    return AsInt(rows.at(0).at(0));
}

std::vector<RankedTotal> Scores::Top(Database& db, int count) {
    std::vector<RankedTotal> top;
    for (const DbRow& row :
         db.Query("SELECT name, total FROM accounts ORDER BY total DESC, id LIMIT ?",
                  {std::int64_t{count}})) {
        top.push_back({AsText(row[0]), AsInt(row[1])});
    }
    return top;
}

}  // namespace fairo::server
