// The rate limits of a single instance, in memory: the limits guard against guessing, which a
// restart does not help.
#pragma once

#include <deque>
#include <mutex>
#include <unordered_map>

#include "security/RateLimiter.h"

namespace fairo::server {

class MemoryRateLimiter final : public RateLimiter {
  public:
    explicit MemoryRateLimiter(RateLimit limit) : RateLimiter(limit) {}

    std::optional<Attempt> Admit(const std::string& key, TimePoint now) override;

  private:
    struct Entry {
        std::deque<TimePoint> failures;
        std::size_t pending = 0;
    };

    void Settle(const std::string& key, std::int64_t ticket,
                std::optional<TimePoint> failedAt) noexcept override;
    void Forget(std::deque<TimePoint>& times, TimePoint now) const;

    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
    TimePoint lastSweep_{};
};

}  // namespace fairo::server
