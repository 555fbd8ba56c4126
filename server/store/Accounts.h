// Participant and organiser accounts. Addresses are unique compared case-insensitively: each
// account also keeps its address in lower case, which is what lookups and the uniqueness rule
// use. An organiser's account opens the organisers' page and nothing of the app; a disabled
// participant's account opens nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/Database.h"

namespace fairo::server {

enum class Role { Participant, Organiser };

struct Account {
    std::int64_t id = 0;
    std::string email;
    std::string name;
    std::string passwordHash;
    bool signedInBefore = false;
    std::int64_t total = 0;
    Role role = Role::Participant;
    bool disabled = false;
};

class Accounts {
  public:
    // The address in lower case, as lookups and the uniqueness rule compare it.
    static std::string EmailKey(std::string_view email);
    static std::optional<Account> FindByEmail(Database& db, std::string_view email);
    static std::optional<Account> FindById(Database& db, std::int64_t id);
    // Participants whose name or address holds `text` (any case), by name; at most `limit`.
    static std::vector<Account> SearchParticipants(Database& db, std::string_view text, int limit);
    // Answers the new account's id; throws DatabaseError when the address is taken.
    static std::int64_t Add(Database& db, std::string_view email, std::string_view name,
                            std::string_view passwordHash, Role role = Role::Participant);
    static void SetPassword(Database& db, std::int64_t id, std::string_view passwordHash);
    static void SetDisabled(Database& db, std::int64_t id, bool disabled);
    // Marks the first sign-in; answers whether this was it.
    static bool MarkSignedIn(Database& db, std::int64_t id);
};

}  // namespace fairo::server
