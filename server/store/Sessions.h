// Signed-in sessions: the hash of each live bearer token and the account it acts for. A token
// expires once unused for a while and, however much it is used, at an age; an account keeps a
// bounded number of live tokens, so forgotten sign-ins do not pile up.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "db/Database.h"

namespace fairo::server {

struct TokenPolicy {
    std::chrono::seconds idleExpiry{std::chrono::days(30)};
    std::chrono::seconds lifetime{std::chrono::days(90)};
    // Live tokens per account; a sign-in beyond it revokes the oldest.
    std::int64_t perAccount = 10;
};

struct TokenUse {
    std::int64_t accountId = 0;
    std::int64_t usedAt = 0;  // last noted use, in Unix seconds
};

class Sessions {
  public:
    // Uses are noted at most this often, so authorising a request seldom writes.
    static constexpr std::int64_t kUseGranularitySeconds = 3600;

    // Adds the token and revokes the account's expired ones and those beyond the policy's cap.
    static void Add(Database& db, const std::string& tokenHash, std::int64_t accountId,
                    std::int64_t now, const TokenPolicy& policy);
    // The token's account while the token is live.
    static std::optional<TokenUse> Find(Database& db, const std::string& tokenHash,
                                        std::int64_t now, const TokenPolicy& policy);
    static void NoteUse(Database& db, const std::string& tokenHash, std::int64_t now);
    static void Revoke(Database& db, const std::string& tokenHash);
    static void RevokeAll(Database& db, std::int64_t accountId);
};

}  // namespace fairo::server
