/*
 * Holds the scores at three levels that Set keeps in step: the current value per account and game,
 * the account's total, and the log of submissions. The rankings read the first two, and
 * NewestEvent reads the log. Set opens no transaction, so its three writes stand or fall together
 * only inside one the caller has begun.
 */
#include "store/Scores.h"

namespace fairo::server {

void Scores::Set(Database& db, std::int64_t accountId, int game, std::int64_t value,
                 std::int64_t now) {
    // The first submission inserts a row and later ones hit the conflict branch. For Vedu Rodo, 80
    // stored and 50 sent leaves 80; any other game would go to 50.
    db.Run(game == kVeduRodo
               ? "INSERT INTO scores (account_id, game, value) VALUES (?, ?, ?) "
                 "ON CONFLICT (account_id, game) DO UPDATE SET value = CASE WHEN "
                 "excluded.value > scores.value THEN excluded.value ELSE scores.value END"
               : "INSERT INTO scores (account_id, game, value) VALUES (?, ?, ?) "
                 "ON CONFLICT (account_id, game) DO UPDATE SET value = excluded.value",
           {accountId, std::int64_t{game}, value});
    // Adds up the stored values afresh, so it must follow the write above. Adding `value` to the
    // old total would be wrong, as a submission replaces a score or may leave it unchanged.
    db.Run(
        "UPDATE accounts SET total = "
        "(SELECT COALESCE(SUM(value), 0) FROM scores WHERE account_id = ?1) WHERE id = ?1",
        {accountId});
    // Logs the value as sent, even when a better Vedu Rodo run kept its place.
    db.Run("INSERT INTO score_events (account_id, game, value, at) VALUES (?, ?, ?, ?)",
           {accountId, std::int64_t{game}, value, now});
}

std::int64_t Scores::NewestEvent(Database& db) {
    return AsInt(db.Query("SELECT COALESCE(MAX(id), 0) FROM score_events").at(0).at(0));
}

std::array<std::int64_t, 6> Scores::ForAccount(Database& db, std::int64_t accountId) {
    std::array<std::int64_t, 6> values{};
    for (const DbRow& row :
         db.Query("SELECT game, value FROM scores WHERE account_id = ?", {accountId})) {
        const auto game = AsInt(row[0]);
        // Games without a row stay 0, and a number outside 1 to 6 is passed over rather than
        // written beyond the array.
        if (game >= 1 && game <= static_cast<std::int64_t>(values.size())) {
            values[static_cast<std::size_t>(game - 1)] = AsInt(row[1]);
        }
    }
    return values;
}

std::int64_t Scores::Rank(Database& db, std::int64_t accountId) {
    // Equal totals share a rank: 90, 70, 70 and 40 rank 1, 2, 2 and 4.
    const auto rows = db.Query(
        "SELECT 1 + COUNT(*) FROM accounts "
        "WHERE role = 'participant' AND total > (SELECT total FROM accounts WHERE id = ?)",
        {accountId});
    return AsInt(rows.at(0).at(0));
}

std::vector<RankedTotal> Scores::Top(Database& db, int count) {
    std::vector<RankedTotal> top;
    // Equal totals are listed by id, the lower first, so the list does not shuffle between calls.
    for (const DbRow& row : db.Query("SELECT name, total FROM accounts WHERE role = 'participant' "
                                     "ORDER BY total DESC, id LIMIT ?",
                                     {std::int64_t{count}})) {
        top.push_back({AsText(row[0]), AsInt(row[1])});
    }
    return top;
}

std::vector<RankedTotal> Scores::TopOfGame(Database& db, int game, int count) {
    std::vector<RankedTotal> top;
    for (const DbRow& row :
         db.Query("SELECT accounts.name, scores.value FROM scores "
                  "JOIN accounts ON accounts.id = scores.account_id "
                  "WHERE scores.game = ? AND scores.value > 0 AND accounts.role = 'participant' "
                  "ORDER BY scores.value DESC, accounts.id LIMIT ?",
                  {std::int64_t{game}, std::int64_t{count}})) {
        top.push_back({AsText(row[0]), AsInt(row[1])});
    }
    return top;
}

std::int64_t Scores::GrandTotal(Database& db) {
    return AsInt(db.Query("SELECT COALESCE(SUM(total), 0) FROM accounts").at(0).at(0));
}

}  // namespace fairo::server
