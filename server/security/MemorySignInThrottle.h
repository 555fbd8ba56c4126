// The sign-in throttle of a single instance: the pairs in memory, at most a bounded number of
// them. A restart forgets them, which does not help guessing much.
#pragma once

#include <mutex>
#include <unordered_map>

#include "security/SignInThrottle.h"

namespace fairo::server {

class MemorySignInThrottle final : public SignInThrottle {
  public:
    explicit MemorySignInThrottle(ThrottlePolicy policy) : SignInThrottle(policy) {}

    std::variant<Attempt, std::chrono::seconds> Admit(const std::string& key,
                                                      TimePoint now) override;

  private:
    struct Entry {
        int failures = 0;
        int pending = 0;
        TimePoint lastFailure{};
        TimePoint waitUntil{};
    };

    void Settle(const std::string& key, std::int64_t ticket, Outcome outcome,
                TimePoint now) noexcept override;
    void Sweep(TimePoint now);
    void ForgetQuietestHalf();

    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
    TimePoint lastSweep_{};
};

}  // namespace fairo::server
