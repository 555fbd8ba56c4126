/*
 * Enforces one limit over the instances that share the database by giving an attempt a row before
 * its outcome is known. Admit counts the key's rows in the window, adds one if there is room and
 * hands out its id as the ticket. Settle later uses that ticket to move the row to the time of
 * failure, or to delete it. Admit also starts the sweep of aged rows, about once per window.
 */
#include "store/SharedRateLimiter.h"

#include "store/SharedLimitTime.h"

namespace fairo::server {

SharedRateLimiter::SharedRateLimiter(std::string scope, RateLimit limit,
                                     ReadConnections& connections, LogSink log)
    : RateLimiter(limit),
      scope_(std::move(scope)),
      connections_(connections),
      log_(std::move(log)) {}

std::optional<RateLimiter::Attempt> SharedRateLimiter::Admit(const std::string& key,
                                                             TimePoint now) {
    const std::int64_t at = UnixMillis(now);
    const std::int64_t windowStart = at - Millis(limit_.window);
    return connections_.With([&](Database& db) {
        // lastSweep_ starts at 0, so an instance's first Admit sweeps at once.
        if (at - lastSweep_.load() >= Millis(limit_.window)) {
            Sweep(db, at);
        }
        return InLimitTransaction(db, [&]() -> std::optional<Attempt> {
            // Taking the key's row holds other instances' attempts at it until the commit.
            db.Run(
                "INSERT INTO limit_keys (scope, key, touched_at) VALUES (?, ?, ?) "
                "ON CONFLICT (scope, key) DO UPDATE SET touched_at = excluded.touched_at",
                {scope_, key, at});
            // The bound matches Sweep's "at <=", so a swept row is one that no longer counts. With
            // a window of 60 s and now at 100000, windowStart is 40000: a hit at 40000 is out, one
            // at 40001 counts.
            const auto counted = AsInt(
                db.Query("SELECT COUNT(*) FROM limit_hits WHERE scope = ? AND key = ? AND at > ?",
                         {scope_, key, windowStart})
                    .at(0)
                    .at(0));
            // A refusal returns normally, so it commits the new touched_at but adds no hit: being
            // refused does not prolong the limit.
            if (counted >= static_cast<std::int64_t>(limit_.failures)) {
                return std::nullopt;
            }
            const auto ticket = AsInt(
                db.Query("INSERT INTO limit_hits (scope, key, at) VALUES (?, ?, ?) RETURNING id",
                         {scope_, key, at})
                    .at(0)
                    .at(0));
            return Attempt(*this, key, ticket);
        });
    });
}

void SharedRateLimiter::Settle(const std::string&, std::int64_t ticket,
                               std::optional<TimePoint> failedAt) noexcept {
    // The ticket alone finds the row, so the key goes unused. The function is noexcept, so a
    // database error must be caught here rather than reach the caller.
    try {
        connections_.With([&](Database& db) {
            if (failedAt) {
                db.Run("UPDATE limit_hits SET at = ? WHERE id = ?",
                       {UnixMillis(*failedAt), ticket});
            } else {
                db.Run("DELETE FROM limit_hits WHERE id = ?", {ticket});
            }
        });
    } catch (const std::exception& error) {
        // The attempt stays counted until it ages out: the safe side of a limit.
        log_(std::string("settling a limited attempt failed: ") + error.what());
    }
}

void SharedRateLimiter::Sweep(Database& db, std::int64_t now) {
    lastSweep_ = now;
    const std::int64_t windowStart = now - Millis(limit_.window);
    db.Run("DELETE FROM limit_hits WHERE scope = ? AND at <= ?", {scope_, windowStart});
    db.Run("DELETE FROM limit_keys WHERE scope = ? AND touched_at <= ?", {scope_, windowStart});
}

}  // namespace fairo::server
