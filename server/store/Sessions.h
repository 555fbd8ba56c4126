// Signed-in sessions: the hash of each live bearer token and the account it acts for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "db/Database.h"

namespace fairo::server {

class Sessions {
  public:
    static void Add(Database& db, const std::string& tokenHash, std::int64_t accountId,
                    std::int64_t now);
    static std::optional<std::int64_t> Find(Database& db, const std::string& tokenHash);
    static void Revoke(Database& db, const std::string& tokenHash);
    static void RevokeAll(Database& db, std::int64_t accountId);
};

}  // namespace fairo::server
