// Live password-reset codes, by keyed hash. A code is unique among the live ones, since
// confirming names no account and the code alone says whose it is. An account may hold several:
// asking again adds a code and leaves the earlier ones working, so nobody can cancel another's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "db/Database.h"

namespace fairo::server {

class ResetCodes {
  public:
    // Adds a code and clears out the expired ones; answers false (and adds nothing) when another
    // live code has the same hash.
    static bool Add(Database& db, std::int64_t accountId, const std::string& codeHash,
                    std::int64_t expiresAt, std::int64_t now);
    static std::optional<std::int64_t> FindLive(Database& db, const std::string& codeHash,
                                                std::int64_t now);
    // Answers a live code's account and removes all that account's codes, so a code confirms
    // once and the others lapse with the password they were for.
    static std::optional<std::int64_t> Consume(Database& db, const std::string& codeHash,
                                               std::int64_t now);
};

}  // namespace fairo::server
