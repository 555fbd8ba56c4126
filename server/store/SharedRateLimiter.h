// A rate limit kept in a database that several instances share: each counted attempt is a row
// of limit_hits under its scope (which limit) and key, counted and added in one short
// transaction that locks the key's row of limit_keys, so the limit holds over every instance
// together. An attempt in flight counts from its start; if its instance dies it counts as a
// failure until it ages out of the window. The transactions need not wait for the disk.
#pragma once

#include <atomic>
#include <string>

#include "Log.h"
#include "db/ReadConnections.h"
#include "security/RateLimiter.h"

namespace fairo::server {

class SharedRateLimiter final : public RateLimiter {
  public:
    SharedRateLimiter(std::string scope, RateLimit limit, ReadConnections& connections,
                      LogSink log);

    std::optional<Attempt> Admit(const std::string& key, TimePoint now) override;

  private:
    void Settle(const std::string& key, std::int64_t ticket,
                std::optional<TimePoint> failedAt) noexcept override;
    // Drops the scope's attempts and keys that have aged out of the window.
    void Sweep(Database& db, std::int64_t now);

    std::string scope_;
    ReadConnections& connections_;
    LogSink log_;
    std::atomic<std::int64_t> lastSweep_ = 0;
};

}  // namespace fairo::server
