/*
 * Keeps the failures of a pair and its attempts in flight in two tables, so that instances decide
 * on the same numbers. Admit locks the pair's row, refuses while a wait runs or too many attempts
 * are pending, and otherwise records an attempt whose id is the ticket. Settle removes that
 * attempt and then clears or raises the failures according to the outcome. The base class supplies
 * the rules, through Busy and WaitAfter, and this code supplies their inputs.
 */
#include "store/SharedSignInThrottle.h"

#include "store/SharedLimitTime.h"

namespace fairo::server {

SharedSignInThrottle::SharedSignInThrottle(ThrottlePolicy policy, ReadConnections& connections,
                                           LogSink log)
    : SignInThrottle(policy), connections_(connections), log_(std::move(log)) {}

std::variant<SignInThrottle::Attempt, std::chrono::seconds> SharedSignInThrottle::Admit(
    const std::string& key, TimePoint now) {
    const std::int64_t at = UnixMillis(now);
    return connections_.With([&](Database& db) -> std::variant<Attempt, std::chrono::seconds> {
        // Sweeps a fraction of the memory span apart: a memory of 24 hours gives one sweep an
        // hour.
        if (at - lastSweep_.load() >= Millis(policy_.memory) / 24) {
            Sweep(db, at);
        }
        return InLimitTransaction(db, [&]() -> std::variant<Attempt, std::chrono::seconds> {
            // Taking the pair's row holds other instances' attempts at it until the commit.
            db.Run(
                "INSERT INTO sign_in_pairs (pair) VALUES (?) "
                "ON CONFLICT (pair) DO UPDATE SET failures = sign_in_pairs.failures",
                {key});
            // The insert above guarantees the row, so at(0) finds one even for a pair never seen
            // before.
            const DbRow pair = db.Query(
                                     "SELECT failures, last_failure, wait_until FROM sign_in_pairs "
                                     "WHERE pair = ?",
                                     {key})
                                   .at(0);
            auto failures = static_cast<int>(AsInt(pair[0]));
            // Old failures are forgotten before the wait is looked at, and the local count is
            // zeroed too, so that Busy below judges the pair as new.
            if (failures > 0 && at - AsInt(pair[1]) >= Millis(policy_.memory)) {
                db.Run("UPDATE sign_in_pairs SET failures = 0, wait_until = 0 WHERE pair = ?",
                       {key});
                failures = 0;
            } else if (at < AsInt(pair[2])) {
                return SecondsUntil(FromUnixMillis(AsInt(pair[2])), now);
            }
            // Counting by start time leaves out attempts past their lease even before a sweep
            // deletes them: with now at 100000, one started at 40000 no longer counts.
            const auto pending = static_cast<int>(AsInt(
                db.Query("SELECT COUNT(*) FROM sign_in_attempts WHERE pair = ? AND started_at > ?",
                         {key, at - Millis(kAttemptLease)})
                    .at(0)
                    .at(0)));
            // What blocks here is other attempts in flight, not a set wait, so the caller is told
            // to come back after a second.
            if (Busy(failures, pending)) {
                return std::chrono::seconds(1);
            }
            const auto ticket =
                AsInt(db.Query("INSERT INTO sign_in_attempts (pair, started_at) VALUES (?, ?) "
                               "RETURNING id",
                               {key, at})
                          .at(0)
                          .at(0));
            return Attempt(*this, key, ticket);
        });
    });
}

void SharedSignInThrottle::Settle(const std::string& key, std::int64_t ticket, Outcome outcome,
                                  TimePoint now) noexcept {
    try {
        connections_.With([&](Database& db) {
            InLimitTransaction(db, [&] {
                // Goes first for every outcome: one that is neither success nor failure just frees
                // its place and leaves the failures as they were.
                db.Run("DELETE FROM sign_in_attempts WHERE id = ?", {ticket});
                if (outcome == Outcome::Success) {
                    db.Run("DELETE FROM sign_in_pairs WHERE pair = ?", {key});
                } else if (outcome == Outcome::Failure) {
                    const std::int64_t at = UnixMillis(now);
                    // The pair's row may have gone since Admit, through another attempt's success
                    // or a sweep; the insert then starts again at 1. Otherwise 2 becomes 3, and
                    // RETURNING gives the new count.
                    const auto failures =
                        AsInt(db.Query("INSERT INTO sign_in_pairs (pair, failures, last_failure) "
                                       "VALUES (?, 1, ?) ON CONFLICT (pair) DO UPDATE SET "
                                       "failures = sign_in_pairs.failures + 1, "
                                       "last_failure = excluded.last_failure RETURNING failures",
                                       {key, at})
                                  .at(0)
                                  .at(0));
                    // The wait runs from the failure's own time: 30 s after a failure at 100000
                    // stores 130000.
                    if (const auto wait = WaitAfter(static_cast<int>(failures))) {
                        db.Run("UPDATE sign_in_pairs SET wait_until = ? WHERE pair = ?",
                               {at + Millis(*wait), key});
                    }
                }
                // InLimitTransaction keeps the body's result in a variable, so the body has to
                // return something.
                return 0;
            });
        });
    } catch (const std::exception& error) {
        // The attempt's lease runs out by itself; a failure not counted is lost.
        log_(std::string("settling a sign-in attempt failed: ") + error.what());
    }
}

void SharedSignInThrottle::Sweep(Database& db, std::int64_t now) {
    lastSweep_ = now;
    // Lapsed attempts go first, since the next statement spares pairs that still have one; an
    // attempt left by a dead instance would otherwise keep its pair.
    db.Run("DELETE FROM sign_in_attempts WHERE started_at <= ?", {now - Millis(kAttemptLease)});
    db.Run(
        "DELETE FROM sign_in_pairs WHERE last_failure <= ? AND pair NOT IN "
        "(SELECT pair FROM sign_in_attempts)",
        {now - Millis(policy_.memory)});
}

}  // namespace fairo::server
