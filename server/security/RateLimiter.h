// Counts failures per key (an account, a client address, or one key for all) over a sliding
// window and admits attempts only while the failures plus the attempts still in progress stay
// under the limit, so a burst of concurrent guesses cannot slip past it. Kept in memory: the
// limits guard against guessing, which a restart does not help.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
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

    // One admitted attempt. Fail() counts it as a failure; otherwise it is settled as harmless
    // when it goes. The limiter must outlive it.
    class Attempt {
      public:
        Attempt(RateLimiter& limiter, std::string key) : limiter_(&limiter), key_(std::move(key)) {}
        Attempt(Attempt&& other) noexcept;
        Attempt& operator=(Attempt&&) = delete;
        ~Attempt();

        void Fail(TimePoint now);

      private:
        RateLimiter* limiter_;  // not owned; null once settled
        std::string key_;
    };

    explicit RateLimiter(RateLimit limit);

    // None when the key has used up its allowance.
    std::optional<Attempt> Admit(const std::string& key, TimePoint now);

  private:
    struct Entry {
        std::deque<TimePoint> failures;
        std::size_t pending = 0;
    };

    void Settle(const std::string& key, std::optional<TimePoint> failedAt);
    void Forget(std::deque<TimePoint>& times, TimePoint now) const;

    RateLimit limit_;
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
    TimePoint lastSweep_{};
};

}  // namespace fairo::server
