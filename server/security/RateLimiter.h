// Counts failures per key (an account, a client address, or one key for all) over a sliding
// window and admits attempts only while the failures plus the attempts still in progress stay
// under the limit, so a burst of concurrent guesses cannot slip past it. One instance keeps the
// counts in memory (MemoryRateLimiter); instances sharing a database keep them there
// (SharedRateLimiter), so an attacker does not get the limit once per instance.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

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
        // `ticket` tells the limiter which of the key's attempts this is, where it keeps them.
        Attempt(RateLimiter& limiter, std::string key, std::int64_t ticket = 0)
            : limiter_(&limiter), key_(std::move(key)), ticket_(ticket) {}
        Attempt(Attempt&& other) noexcept;
        Attempt& operator=(Attempt&&) = delete;
        ~Attempt();

        void Fail(TimePoint now);

      private:
        RateLimiter* limiter_;  // not owned; null once settled
        std::string key_;
        std::int64_t ticket_;
    };

    virtual ~RateLimiter() = default;

    // None when the key has used up its allowance.
    virtual std::optional<Attempt> Admit(const std::string& key, TimePoint now) = 0;

  protected:
    explicit RateLimiter(RateLimit limit) : limit_(limit) {}

    // Settles an admitted attempt, as a failure at `failedAt` or as harmless. Runs from
    // destructors: never throws.
    virtual void Settle(const std::string& key, std::int64_t ticket,
                        std::optional<TimePoint> failedAt) noexcept = 0;

    RateLimit limit_;
};

}  // namespace fairo::server
