/*
 * Records daily vouchers, sums them up for an account, a day or the full list, and keeps the draw
 * weights as one row of settings. Claim leaves the once-a-day rule to the database, and the
 * reports compute their figures from the stored vouchers, so there is no separate total to
 * maintain.
 */
#include "store/Vouchers.h"

namespace fairo::server {

bool Vouchers::Claim(Database& db, std::int64_t accountId, int day, std::int64_t amount,
                     std::int64_t now) {
    // Inserting without looking first lets two simultaneous claims race: one adds the row, the
    // other conflicts, affects 0 rows and answers false.
    return db.Run(
               "INSERT INTO vouchers (account_id, day, amount, claimed_at) VALUES (?, ?, ?, ?) "
               "ON CONFLICT DO NOTHING",
               {accountId, std::int64_t{day}, amount, now}) == 1;
}

std::int64_t Vouchers::Total(Database& db, std::int64_t accountId) {
    // SUM over no rows is NULL; COALESCE turns it into 0 for an account without vouchers.
    return AsInt(
        db.Query("SELECT COALESCE(SUM(amount), 0) FROM vouchers WHERE account_id = ?", {accountId})
            .at(0)
            .at(0));
}

std::vector<DayVouchers> Vouchers::PerDay(Database& db) {
    std::vector<DayVouchers> days;
    for (const DbRow& row :
         db.Query("SELECT day, COUNT(*), SUM(amount) FROM vouchers GROUP BY day ORDER BY day")) {
        days.push_back({static_cast<int>(AsInt(row[0])), AsInt(row[1]), AsInt(row[2])});
    }
    return days;
}

std::vector<ClaimedVoucher> Vouchers::All(Database& db) {
    std::vector<ClaimedVoucher> vouchers;
    // The inner join leaves out a voucher whose account no longer exists. Claims in the same
    // second are ordered by account id, so the list comes out the same each time.
    for (const DbRow& row :
         db.Query("SELECT a.email, a.name, v.day, v.amount, v.claimed_at FROM vouchers v "
                  "JOIN accounts a ON a.id = v.account_id ORDER BY v.day, v.claimed_at, a.id")) {
        vouchers.push_back({AsText(row[0]), AsText(row[1]), static_cast<int>(AsInt(row[2])),
                            AsInt(row[3]), AsInt(row[4])});
    }
    return vouchers;
}

std::optional<std::string> Vouchers::StoredWeights(Database& db) {
    const auto rows = db.Query("SELECT value FROM settings WHERE key = 'reward_weights'");
    if (rows.empty()) {
        return std::nullopt;
    }
    return AsText(rows.front()[0]);
}

void Vouchers::StoreWeights(Database& db, const std::string& weights) {
    // The upsert keeps a single row under the key, so new weights replace the old.
    db.Run(
        "INSERT INTO settings (key, value) VALUES ('reward_weights', ?) "
        "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
        {weights});
}

}  // namespace fairo::server
