// Live password-reset codes, by keyed hash. An account has at most one; a code is unique among
// the live ones, since confirming names no account and the code alone says whose it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "db/Database.h"

namespace fairo::server {

class ResetCodes {
  public:
    // Replaces the account's code; answers false (and changes nothing) when another live code
    // has the same hash.
    static bool Replace(Database& db, std::int64_t accountId, const std::string& codeHash,
                        std::int64_t expiresAt, std::int64_t now);
    static std::optional<std::int64_t> FindLive(Database& db, const std::string& codeHash,
                                                std::int64_t now);
    // Removes a live code and answers its account, so each code confirms once.
    static std::optional<std::int64_t> Consume(Database& db, const std::string& codeHash,
                                               std::int64_t now);
};

}  // namespace fairo::server
