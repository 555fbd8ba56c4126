// Daily vouchers: at most one per account and event day, with the amount drawn for it; and the
// weights amounts are drawn with, kept with the data so that every instance draws alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/Database.h"

namespace fairo::server {

struct DayVouchers {
    int day = 0;
    std::int64_t count = 0;
    std::int64_t amount = 0;  // in dollars, all of the day's vouchers together
};

struct ClaimedVoucher {
    std::string email;
    std::string name;
    int day = 0;
    std::int64_t amount = 0;
    std::int64_t claimedAt = 0;  // Unix seconds
};

class Vouchers {
  public:
    // Answers false when the account already has that day's voucher.
    static bool Claim(Database& db, std::int64_t accountId, int day, std::int64_t amount,
                      std::int64_t now);
    static std::int64_t Total(Database& db, std::int64_t accountId);
    // Days with at least one voucher, in order.
    static std::vector<DayVouchers> PerDay(Database& db);
    // Every voucher, by day and then in the order claimed.
    static std::vector<ClaimedVoucher> All(Database& db);

    // The weights as RewardDraw writes them; none until some are stored.
    static std::optional<std::string> StoredWeights(Database& db);
    static void StoreWeights(Database& db, const std::string& weights);
};

}  // namespace fairo::server
