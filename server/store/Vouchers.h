// Daily vouchers: at most one per account and event day, with the amount drawn for it.
#pragma once

#include <cstdint>

#include "db/Database.h"

namespace fairo::server {

class Vouchers {
  public:
    // Answers false when the account already has that day's voucher.
    static bool Claim(Database& db, std::int64_t accountId, int day, std::int64_t amount,
                      std::int64_t now);
    static std::int64_t Total(Database& db, std::int64_t accountId);
};

}  // namespace fairo::server
