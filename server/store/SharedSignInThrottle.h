// The sign-in throttle of instances that share one database: each pair's failures and wait in
// sign_in_pairs, its attempts in flight in sign_in_attempts, read and changed in one short
// transaction that locks the pair's row, so a burst spread over every instance gets the tries of
// one. An attempt whose instance died stops counting after a lease. The transactions need not
// wait for the disk: a crash loses at most the last moments of counting.
#pragma once

#include <atomic>

#include "Log.h"
#include "db/ReadConnections.h"
#include "security/SignInThrottle.h"

namespace fairo::server {

class SharedSignInThrottle final : public SignInThrottle {
  public:
    // Longer than any attempt takes: the hashing queue drops work that has waited 15 s.
    static constexpr std::chrono::seconds kAttemptLease{60};

    SharedSignInThrottle(ThrottlePolicy policy, ReadConnections& connections, LogSink log);

    std::variant<Attempt, std::chrono::seconds> Admit(const std::string& key,
                                                      TimePoint now) override;

  private:
    void Settle(const std::string& key, std::int64_t ticket, Outcome outcome,
                TimePoint now) noexcept override;
    // Drops the pairs quiet for the memory span and the attempts past their lease.
    void Sweep(Database& db, std::int64_t now);

    ReadConnections& connections_;
    LogSink log_;
    std::atomic<std::int64_t> lastSweep_ = 0;
};

}  // namespace fairo::server
