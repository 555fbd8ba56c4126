// Demo data for development and demonstrations: three accounts at 0 points, a video catalogue in
// the booth's three categories, and an event schedule, each added only when missing. The demo
// accounts' password is documented in server/README.md; it is the one password in the code.
#pragma once

#include <chrono>
#include <optional>

#include "db/Database.h"
#include "security/PasswordHasher.h"

namespace fairo::server {

class DemoSeed {
  public:
    static constexpr const char* kDemoPassword = "fairo-demo";

    // The schedule starts on `firstDay`, unless one is stored already.
    static void Seed(Database& db, const PasswordHasher& passwords,
                     std::chrono::year_month_day firstDay);
};

}  // namespace fairo::server
