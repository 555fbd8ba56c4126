// What organisers changed, who and when: one row per change, written in the transaction of the
// change itself, so the log holds every change that happened and none that did not.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/Database.h"

namespace fairo::server {

struct AuditEntry {
    std::int64_t id = 0;
    std::string organiser;  // the organiser's address
    std::string action;     // a short fixed word: "participant added", "signed in" ...
    std::string detail;     // whom or what it concerned
    std::int64_t at = 0;    // Unix seconds
};

class AuditLog {
  public:
    static void Add(Database& db, std::int64_t organiserId, std::string_view action,
                    std::string_view detail, std::int64_t now);
    // The newest `count` entries, newest first.
    static std::vector<AuditEntry> Recent(Database& db, int count);
};

}  // namespace fairo::server
