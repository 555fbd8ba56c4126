// What the limits kept in a shared database have in common: times as Unix milliseconds, and a
// short transaction that need not wait for the disk.
#pragma once

#include <chrono>
#include <cstdint>

#include "db/Database.h"

namespace fairo::server {

inline std::int64_t UnixMillis(std::chrono::system_clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

inline std::chrono::system_clock::time_point FromUnixMillis(std::int64_t millis) {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(millis));
}

inline std::int64_t Millis(std::chrono::seconds span) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(span).count();
}

// Runs `body` in a transaction of its own and answers what it answers; rolls back if it throws.
template <class Body>
auto InLimitTransaction(Database& db, Body&& body) {
    db.BeginWrite();
    try {
        db.Execute(db.Dialect().relaxCommit);
        auto result = body();
        db.Execute("COMMIT");
        return result;
    } catch (...) {
        db.Execute("ROLLBACK");
        throw;
    }
}

}  // namespace fairo::server
