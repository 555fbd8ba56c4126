/*
 * Records vouchers and leaves it to the table's uniqueness rule to refuse a second claim for a
 * day, so the first amount stands.
 */
#include "store/Vouchers.h"

namespace fairo::server {

bool Vouchers::Claim(Database& db, std::int64_t accountId, int day, std::int64_t amount,
                     std::int64_t now) {
    return db.Run(
               "INSERT INTO vouchers (account_id, day, amount, claimed_at) VALUES (?, ?, ?, ?) "
               "ON CONFLICT DO NOTHING",
               {accountId, std::int64_t{day}, amount, now}) == 1;
}

std::int64_t Vouchers::Total(Database& db, std::int64_t accountId) {
    // SUM over no rows is NULL; COALESCE makes that 0.
    return AsInt(
        db.Query("SELECT COALESCE(SUM(amount), 0) FROM vouchers WHERE account_id = ?", {accountId})
            .at(0)
            .at(0));
}

}  // namespace fairo::server
