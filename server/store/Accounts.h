// Participant accounts. Addresses are unique compared case-insensitively: each account also
// keeps its address in lower case, which is what lookups and the uniqueness rule use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/Database.h"

namespace fairo::server {

struct Account {
    std::int64_t id = 0;
    std::string email;
    std::string name;
    std::string passwordHash;
    bool signedInBefore = false;
    std::int64_t total = 0;
};

class Accounts {
  public:
    // The address in lower case, as lookups and the uniqueness rule compare it.
    static std::string EmailKey(std::string_view email);
    static std::optional<Account> FindByEmail(Database& db, std::string_view email);
    static std::optional<Account> FindById(Database& db, std::int64_t id);
    // Answers the new account's id; throws DatabaseError when the address is taken.
    static std::int64_t Add(Database& db, std::string_view email, std::string_view name,
                            std::string_view passwordHash);
    static void SetPassword(Database& db, std::int64_t id, std::string_view passwordHash);
    // Marks the first sign-in; answers whether this was it.
    static bool MarkSignedIn(Database& db, std::int64_t id);
};

}  // namespace fairo::server
