// Counts failures per key (an account, a client address, or one key for all) over a sliding
// window and says when a key has used up its allowance. Kept in memory: the limits guard against
// guessing, which a restart does not help.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace fairo::server {

struct RateLimit {
    std::size_t failures = 0;
    std::chrono::seconds window{0};
};

class RateLimiter {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    explicit RateLimiter(RateLimit limit);

    bool Exhausted(const std::string& key, TimePoint now);
    void RecordFailure(const std::string& key, TimePoint now);

  private:
    void Forget(std::deque<TimePoint>& times, TimePoint now) const;

    RateLimit limit_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::deque<TimePoint>> failures_;
    TimePoint lastSweep_{};
};

}  // namespace fairo::server
